#pragma once

#include "engine/Component.h"
#include "game/unit/IConfirm.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Com::Quenby::Ostral {

class Confirm;
class StageCtrl;

// The battle's pause, on the object "BattlePause". Escape or P (PauseKeys),
// the HUD's pause button, and the application losing focus or being
// minimised pause the scene (Scene::setPaused: the battle clock, the
// summon-point refill, every unit, animator, particle and tween stand still)
// and show the pause panel; going on hides it and the battle continues from
// the frame where it stopped. Giving up, once confirmed (this object answers
// the dialog), ends the battle as a loss through the controller's normal
// end: the player's base has no life left. While the battle runs, closing
// the window pauses it and asks first (the quit dialog); once it has ended,
// the window closes at once.
class BattlePause final : public engine::Component, public Interface::IConfirm {
public:
    static constexpr const char* ObjectName = "BattlePause";

    engine::GameObject* panel = nullptr;
    Confirm* giveUpConfirm = nullptr;
    Confirm* quitConfirm = nullptr;
    StageCtrl* stageCtrl = nullptr;

    // The scene's pause, or null on a screen without one.
    static BattlePause* Of(engine::Scene& scene);

    bool Paused() const;
    // Nothing happens once the battle has ended.
    void Pause();
    // Closes an open dialog and the panel and lets the battle run on.
    void Resume();
    void AskGiveUp();
    void AskQuit();
    // Escape and P: pause; while paused, close an open dialog, else go on.
    void Toggle();

    // Giving up confirmed.
    void DoConfirmOk() override;

    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    bool Ended() const;
    void GiveUp();
};

}  // namespace Com::Quenby::Ostral
