#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral {

class BattleUnit;
class StageCtrl;

// The player's hand for scripts and bots: taps on the battle's buttons and
// drags of the field, sent as pointer events through the engine's input
// routing at the buttons' screen positions, as the mouse's are. They act in
// the input step of the next frame, so the buttons' own rules (points, the
// summons left, the ended battle) decide what a tap does.
class BattleInput {
public:
    // Pointers of their own, so a player's mouse or fingers never mix with them.
    static constexpr int kTapPointer = 1000;
    static constexpr int kDragPointer = 1001;
    static constexpr int kDragSteps = 6;

    // The summon button of a slot (0-4) or the first one showing a unit code.
    static BattleUnit* SummonButton(const StageCtrl& ctrl, int slot);
    static BattleUnit* SummonButton(const StageCtrl& ctrl, std::string_view unitCode);
    static engine::GameObject* LevelUpButton(const StageCtrl& ctrl);
    static engine::GameObject* RushButton(const StageCtrl& ctrl);

    // A press and release at the object's place on the screen; false when the
    // scene has no camera to place it with.
    static bool Tap(const StageCtrl& ctrl, const engine::GameObject& target);
    static bool Tap(engine::Scene& scene, const engine::GameObject& target);
    // Where the object is on the screen (pixels of this run's screen); none
    // without a camera.
    static std::optional<engine::Vec2> ScreenPoint(engine::Scene& scene, const engine::GameObject& target);
    // A press and release at a screen point.
    static void TapAt(engine::Engine& engine, engine::Vec2 screen);
    // A point of the 1280 x 720 reference screen on the screen of this run
    // (a window may be any size).
    static engine::Vec2 FromReference(engine::Engine& engine, engine::Vec2 reference);

    // Presses the field at screen x `x1` (pixels of the 1280 x 720 reference
    // screen, at mid-height) and moves to `x2` over the next kDragSteps
    // frames, letting go with the last step.
    void Drag(engine::Engine& engine, float x1, float x2);
    // The same between two points of this run's screen.
    void Drag(engine::Engine& engine, engine::Vec2 from, engine::Vec2 to);
    // Sends a running drag's next step; call once before every frame.
    void Step(engine::Engine& engine);

private:
    std::vector<engine::Vec2> dragSteps_;  // the last is sent first
};

}  // namespace Com::Quenby::Ostral
