/*
 * Builds the service objects of a menu in code and wires them to each other. Picture() makes each
 * sprite with its touch area, and Label() hangs text below one. AddServiceUi() creates the objects
 * in dependency order: the frame before the button that opens it, the text field before the send
 * button that reads it. The returned struct holds plain pointers to the new components, which keep
 * nothing alive.
 */
#include "game/network/ServiceUi.h"

#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextField.h"
#include "engine/TextLabel.h"
#include "engine/UiRect.h"
#include "game/core/Const.h"
#include "game/network/BtnNotice.h"
#include "game/network/BtnPresentCode.h"
#include "game/network/FrameNotice.h"
#include "game/network/GetNotice.h"
#include "game/network/PostTerminalId.h"
#include "game/network/ServiceProtocol.h"

namespace Com::Quenby::Ostral::Network {

namespace {

constexpr Const::MsgPair kCodeHint = {"プレゼントコード", "Gift code"};
constexpr engine::Color kInk{0.42f, 0.29f, 0.17f, 1.0f};
constexpr engine::Color kHintInk{0.62f, 0.52f, 0.40f, 1.0f};
constexpr float kEntryWidth = 5.0f;

// A null parent puts the object at the top level of the scene, where `at` is a scene position;
// otherwise it is relative to the parent.
engine::GameObject& Picture(engine::Scene& scene, const char* name, engine::GameObject* parent, engine::Vec3 at,
                            const char* sprite, engine::Vec2 touchSize) {
    engine::GameObject& o = scene.createObject(name, parent);
    o.setLocalPosition(at);
    o.addComponent<engine::SpriteRenderer>().setSprite(sprite);
    o.addComponent<engine::UiRect>().setSize(touchSize);
    return o;
}

engine::TextLabel& Label(engine::Scene& scene, const char* name, engine::GameObject& parent, engine::Vec3 at,
                         float size, engine::Color color) {
    engine::GameObject& o = scene.createObject(name, &parent);
    o.setLocalPosition(at);
    auto& label = o.addComponent<engine::TextLabel>();
    label.setFontSize(size);
    label.setColor(color);
    return label;
}

}  // namespace

ServiceUi AddServiceUi(engine::Scene& scene, const ServiceUiLayout& layout) {
    ServiceUi ui;
    scene.createObject("PostTerminalId").addComponent<PostTerminalId>();

    engine::GameObject& frame =
        Picture(scene, "FrameNotice", nullptr, Const::NoticeDeActivePosition, "UI/notice_frame", {12.0f, 7.0f});
    frame.addComponent<FrameNotice>();
    ui.notice = &frame.addComponent<GetNotice>();
    // The text is a child of the frame, so it slides along with it. Its maximum width of 10.4
    // leaves 0.8 on each side of the 12-wide frame.
    engine::TextLabel& text = Label(scene, "TxtNotice", frame, {0.0f, -0.4f, -0.1f}, 0.42f, kInk);
    text.setMaxWidth(10.4f);
    ui.notice->txtNotice = &text;

    engine::GameObject& button =
        Picture(scene, "BtnNotice", nullptr, layout.noticeButton, "UI/btn_notice", {1.2f, 1.2f});
    ui.noticeButton = &button.addComponent<BtnNotice>();
    ui.noticeButton->frameNotice = &frame;

    engine::GameObject& entry =
        Picture(scene, "InputPresentCode", nullptr, layout.codeEntry, "UI/code_entry", {kEntryWidth, 0.8f});
    ui.codeInput = &entry.addComponent<engine::TextField>();
    ui.codeInput->setMaxLength(32);
    // Both labels start at the same point: -5 / 2 + 0.25 = -2.25, which is 0.25 inside the entry's
    // left edge. Left alignment is what makes the text grow from there.
    const engine::Vec3 textAt{-kEntryWidth / 2 + 0.25f, 0.0f, -0.1f};
    engine::TextLabel& typed = Label(scene, "Text", entry, textAt, 0.38f, kInk);
    typed.setAlignment(engine::TextLabel::Alignment::Left);
    engine::TextLabel& hint = Label(scene, "Placeholder", entry, textAt, 0.34f, kHintInk);
    hint.setAlignment(engine::TextLabel::Alignment::Left);
    // The hint's language is the one set in the profile at the moment of this call.
    hint.setText(ServiceProtocol::Message(kCodeHint));
    ui.codeInput->setLabels(&typed, &hint);

    // With the default layout the button's centre is at x = -5.2 + 2.5 + 0.7 = -2.0. Being 1.1
    // wide, it starts at -2.55, a gap of 0.15 from the entry's right edge at -2.7.
    engine::Vec3 sendAt = layout.codeEntry + engine::Vec3{kEntryWidth / 2 + 0.7f, 0.0f, 0.0f};
    engine::GameObject& send = Picture(scene, "BtnPresentCode", nullptr, sendAt, "UI/btn_send", {1.1f, 0.8f});
    ui.presentCode = &send.addComponent<BtnPresentCode>();
    ui.presentCode->inputField = ui.codeInput;
    // The send button gets the same label that the text field uses as its placeholder, so both
    // work on one object.
    ui.presentCode->placeholder = &hint;
    return ui;
}

}  // namespace Com::Quenby::Ostral::Network
