#include "game/scenes/FormationScene.h"

#include <string>

#include "engine/TextLabel.h"
#include "game/core/Config.h"
#include "game/core/UnitExplData.h"
#include "game/progression/AvailableUnits.h"
#include "game/progression/BtnEmployment.h"
#include "game/progression/BtnLeft.h"
#include "game/progression/BtnReinforcement.h"
#include "game/progression/BtnRight.h"
#include "game/progression/MarkDragDrop.h"
#include "game/progression/SelectableUnits.h"
#include "game/scenes/MenuParts.h"
#include "game/ui/BtnSave.h"
#include "game/ui/ScreenAnchor.h"

namespace Com::Quenby::Ostral {

namespace {

using namespace MenuParts;
using Align = engine::TextLabel::Alignment;

// The strip's icons stand at this height; the slots above them (the row's
// object is placed so the slots' own height lands at kSlotsY), the hire
// and reinforce buttons 2.2 below them, the detail panel at the bottom.
constexpr float kStripY = 0.0f;
constexpr float kSlotsY = 3.0f;
constexpr float kDetailY = -3.8f;
// In front of the parked drag ghost (depth 1, at the origin), so it stays
// out of sight between drags.
constexpr float kStripDepth = 0.5f;
constexpr float kArrowX = 5.35f;
constexpr float kLabelSize = 0.3f;

engine::TextLabel& Text(engine::Scene& scene, const char* name, engine::GameObject& parent, engine::Vec3 at, float size,
                        Align align, const char* ja = "", const char* en = nullptr) {
    engine::TextLabel& label = Caption(scene, name, &parent, at, size, kInk, ja, en);
    label.setAlignment(align);
    return label;
}

// The price and the two captions of a purchase button; the caption colour
// follows the button's picture.
template <class B>
B& PurchaseButton(Screen& screen, const char* name, const char* sprite, const char* ja, const char* en) {
    engine::Scene& scene = *screen.scene;
    B& button = AddButton<B>(screen, name, nullptr, {0.0f, kStripY - 2.2f, -2.5f}, sprite, {3.6f, 1.0f});
    engine::GameObject& o = button.gameObject();
    const engine::Color ink = CaptionColor(sprite);
    // The accept and shortage captions share the left of the button (one of
    // them is transparent), the price its right end.
    button.textOK = &Caption(scene, "TextOK", &o, {-1.55f, 0.0f, kTextInFront}, 0.36f, ink, ja, en);
    button.textOK->setAlignment(Align::Left);
    button.textCostShortage =
        &Caption(scene, "TextCostShortage", &o, {-1.55f, 0.0f, kTextInFront}, 0.22f, ink, "スコア不足", "Not enough");
    button.textCostShortage->setAlignment(Align::Left);
    button.textCost = &Caption(scene, "TextCost", &o, {1.65f, 0.0f, kTextInFront}, 0.32f, ink, "");
    button.textCost->setAlignment(Align::Right);
    return button;
}

}  // namespace

void BuildFormation(engine::Scene& scene) {
    Screen screen = Begin(scene);
    Title(scene, "編成", "Formation");
    auto& back = AddButton<Button::BtnSave>(screen, "BtnSave", nullptr, {6.9f, 4.2f, kButtonDepth},
                                            "UI/Menu/button_blue", {3.6f, 1.0f}, "戻る", "Back");
    Utility::ScreenAnchor::Add(back.gameObject(), {1.0f, 1.0f});

    engine::GameObject& strip = scene.createObject("SelectableUnits");
    strip.setLocalPosition({0.0f, kStripY, 0.0f});
    auto& units = strip.addComponent<SelectableUnits>();
    Picture(scene, "Strip", nullptr, {0.0f, kStripY, kStripDepth}, "UI/Menu/roster_strip");
    units.CursorCircle =
        &Picture(scene, "CursorCircle", nullptr, {0.0f, kStripY, SelectableUnits::cursor_z}, "UI/Menu/select_cursor");
    units.dragUnit = &Picture(scene, "DragUnit", nullptr, {0.0f, 0.0f, 1.0f}, "Icons/pd9900100");
    engine::GameObject& mark =
        Picture(scene, "MarkDragDrop", nullptr, {0.0f, kStripY + 1.6f, -2.5f}, "UI/Menu/drag_mark");
    units.markDragDrop = &mark.addComponent<MarkDragDrop>();
    // BtnLeft moves the strip to the left, bringing in the icons on the
    // right: it is the next-page arrow at the right end.
    auto& left = AddButton<Button::BtnLeft>(screen, "BtnLeft", nullptr, {kArrowX, kStripY, -2.0f},
                                            "UI/Menu/arrow_right", {0.9f, 0.9f});
    auto& right = AddButton<Button::BtnRight>(screen, "BtnRight", nullptr, {-kArrowX, kStripY, -2.0f},
                                              "UI/Menu/arrow_left", {0.9f, 0.9f});
    left.selectableUnits = &units;
    right.selectableUnits = &units;
    units.btnLeft = &left.gameObject();
    units.btnRight = &right.gameObject();

    units.btnEmployment =
        &PurchaseButton<Button::BtnEmployment>(screen, "BtnEmployment", "UI/Menu/button_green", "雇用", "Hire");
    auto& reinforce =
        PurchaseButton<Button::BtnReinforcement>(screen, "BtnReinforcement", "UI/Menu/button_gold", "強化", "Boost");
    reinforce.textAmount =
        &Caption(scene, "TextAmount", &reinforce.gameObject(), {0.3f, 0.0f, kTextInFront}, 0.3f, kInk, "");
    units.btnReinforcement = &reinforce;
    // Hidden until the strip shows a unit they apply to.
    for (engine::GameObject* o : {&mark, &units.btnEmployment->gameObject(), &reinforce.gameObject()})
        o->setActive(false);

    engine::GameObject& row = scene.createObject("AvailableUnits");
    row.setLocalPosition({0.0f, kSlotsY - AvailableUnits::AvailableIconPosY, 0.0f});
    row.addComponent<AvailableUnits>().selectableUnits = &units;

    engine::GameObject& panel =
        Picture(scene, "Detail", nullptr, {0.0f, kDetailY, kPanelDepth}, "UI/Menu/panel_detail");
    panel.setLocalScale({2.0f, 0.52f, 1.0f});
    engine::GameObject& detail = scene.createObject("DetailText");
    detail.setLocalPosition({0.0f, kDetailY, kPanelDepth});
    units.unitExplDatas = {Data::UnitExplData::PathUnitExplData + std::to_string(Config::GetLanguage())};
    units.unitName = &Text(scene, "UnitName", detail, {-5.3f, 0.7f, kTextInFront}, 0.42f, Align::Left);
    units.unitExpl = &Text(scene, "UnitExpl", detail, {-5.3f, -0.35f, kTextInFront}, kLabelSize, Align::Left);
    units.unitExpl->setMaxWidth(7.0f);
    const char* names[][2] = {{"召喚数", "Summons"}, {"攻撃力", "Attack"}, {"防御力", "Defence"}};
    engine::TextLabel** values[] = {&units.unitNumberOfSummons, &units.unitAttackPower, &units.unitDefencePower};
    for (int i = 0; i < 3; ++i) {
        const float y = 0.7f - 0.7f * static_cast<float>(i);
        Text(scene, "Label", detail, {2.1f, y, kTextInFront}, 0.34f, Align::Left, names[i][0], names[i][1]);
        *values[i] = &Text(scene, "Value", detail, {5.3f, y, kTextInFront}, 0.36f, Align::Right);
    }
    units.unitNumberOfSummons->gameObject().setName("UnitNumberOfSummons");
    units.unitAttackPower->gameObject().setName("UnitAttackPower");
    units.unitDefencePower->gameObject().setName("UnitDefencePower");

    // On a screen shorter than 16:9 (up to 2:1 the view keeps the width and
    // loses height) the slots keep to the title at the top, the detail and
    // the purchase buttons to the bottom, and the strip stays in the middle.
    using Utility::ScreenAnchor;
    ScreenAnchor::Add(row, {0.0f, 1.0f});
    for (engine::GameObject* o : {&panel, &detail, &units.btnEmployment->gameObject(), &reinforce.gameObject()})
        ScreenAnchor::Add(*o, {0.0f, -1.0f});
}

}  // namespace Com::Quenby::Ostral
