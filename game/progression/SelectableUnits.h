#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral {

namespace Button {
class BtnEmployment;
class BtnReinforcement;
}  // namespace Button

class MarkDragDrop;
class SelectableUnit;

// The roster strip of the formation screen: one icon per roster code, paged
// `maxLength` at a time, the selection cursor, the detail panel of the
// selected unit, and the drag ghost that follows a dragged icon. The icons
// are made once when the screen starts; hiring changes an icon's state,
// never the strip's membership. `activeList` is the screen's copy of the
// current place's hired list, written back whole on every change.
class SelectableUnits : public engine::Component {
public:
    static constexpr float shiftTime = 1.0f;
    static constexpr float cursorTime = 0.5f;
    // In front of the icons (depth -2.0): the renderer draws by depth, and
    // the cursor is a ring drawn over the icon it marks.
    static constexpr float cursor_z = -2.2f;

    // Scene references.
    std::string selectableUnit = "SelectableUnit";  // icon template
    engine::GameObject* dragUnit = nullptr;
    engine::GameObject* CursorCircle = nullptr;
    Button::BtnEmployment* btnEmployment = nullptr;
    Button::BtnReinforcement* btnReinforcement = nullptr;
    engine::GameObject* btnLeft = nullptr;
    engine::GameObject* btnRight = nullptr;
    MarkDragDrop* markDragDrop = nullptr;
    // Explanation assets by path; only the first is read (the scene picks
    // the table of the chosen language).
    std::vector<std::string> unitExplDatas;
    engine::TextLabel* unitName = nullptr;
    engine::TextLabel* unitExpl = nullptr;
    engine::TextLabel* unitNumberOfSummons = nullptr;
    engine::TextLabel* unitAttackPower = nullptr;
    engine::TextLabel* unitDefencePower = nullptr;
    std::string unitIconAtlas = "Icons";

    // State.
    std::vector<std::string> selectableList;
    std::vector<engine::GameObject*> selectableUnits;
    std::vector<std::string> activeList;
    std::vector<engine::Vec3> iconPosition;
    std::int32_t topIndex = 0;
    std::int32_t currentIndex = 0;
    std::int32_t maxLength = 7;
    engine::Vec3 cursorPosition;

    void start() override;

    void ShiftLeft();
    void ShiftRight();
    void OnClick(std::int32_t index);
    void OnBeginDragUnit(engine::Vec3 vector, std::string_view unitCode);
    void OnDragUnit(engine::Vec3 vector);
    void OnEndDragUnit();
    void SetSelectedUnit(std::string_view unitCode, bool selected);
    void AddActiveUnitList(std::string_view unitCode);
    void displayUnitInfo(SelectableUnit& unit);
    SelectableUnit* GetSelectableUnit(std::int32_t index) const;
    SelectableUnit* GetSelectableUnit(std::string_view unitCode) const;
    void OnMoveComplete();
    void ChangeActiveShiftBtn();
    // The icon sprite of a code: atlas + "/pd" + code + variant.
    std::string IconSprite(std::string_view unitCode, const char* variant) const;

private:
    void CreateUnitList();
    std::vector<engine::Vec3> GetIconPosition(std::int32_t count) const;
    void ResetPosition();
    void moveToIcon(std::int32_t index, std::int32_t column);
    void MoveCursor(engine::Vec3 at, float seconds);
    std::int32_t Count() const { return static_cast<std::int32_t>(selectableUnits.size()); }
};

}  // namespace Com::Quenby::Ostral
