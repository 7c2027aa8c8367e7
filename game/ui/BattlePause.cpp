/*
 * Runs the pause of a battle on top of the scene's own paused flag and keeps no copy of it; the
 * panel and dialogs are switched along with it. Closing the window goes through a quit handler
 * that start installs and onDestroy takes away, since the handler captures this object.
 */
#include "game/ui/BattlePause.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "game/battle/StageCtrl.h"
#include "game/ui/Confirm.h"
#include "game/unit/Unat.h"

namespace Com::Quenby::Ostral {

BattlePause* BattlePause::Of(engine::Scene& scene) {
    engine::GameObject* o = scene.findByName(ObjectName);
    return o ? o->getComponent<BattlePause>() : nullptr;
}

bool BattlePause::Paused() const { return scene().paused(); }

// A battle that could not be set up has nothing to pause either.
bool BattlePause::Ended() const { return !stageCtrl || stageCtrl->IsEpilogue() || !stageCtrl->setUpError().empty(); }

void BattlePause::start() {
    scene().setQuitHandler([this] {
        if (Ended()) {
            engine().quit();
            return;
        }
        AskQuit();
    });
}

void BattlePause::onDestroy() { scene().setQuitHandler(nullptr); }

void BattlePause::onApplicationPause(bool paused) {
    if (paused) Pause();
}

void BattlePause::Pause() {
    if (Paused() || Ended()) return;
    scene().setPaused(true);
    if (panel) panel->setActive(true);
}

void BattlePause::Resume() {
    if (giveUpConfirm) giveUpConfirm->closeConfirm();
    if (quitConfirm) quitConfirm->closeConfirm();
    if (panel) panel->setActive(false);
    scene().setPaused(false);
}

void BattlePause::Toggle() {
    if (!Paused()) {
        Pause();
        return;
    }
    // One call closes one dialog and leaves the battle paused; only a call that finds none open
    // resumes.
    for (Confirm* dialog : {giveUpConfirm, quitConfirm}) {
        if (dialog && dialog->gameObject().activeSelf()) {
            dialog->closeConfirm();
            return;
        }
    }
    Resume();
}

void BattlePause::AskGiveUp() {
    // The dialog is given this object's name, so that confirming comes back to DoConfirmOk.
    if (giveUpConfirm) giveUpConfirm->openConfirm(ObjectName);
}

void BattlePause::AskQuit() {
    Pause();
    if (quitConfirm) quitConfirm->openConfirm("QuitGame");
}

void BattlePause::DoConfirmOk() { GiveUp(); }

// Resumes first, so that the dialogs and the panel are closed and the scene runs before the
// epilogue starts. The Ended check also guarantees that stageCtrl is not null below.
void BattlePause::GiveUp() {
    Resume();
    if (Ended()) return;
    engine().log().info("battle given up");
    if (stageCtrl->player)
        if (auto* base = stageCtrl->player->getComponent<Unit::Unat>()) base->lifePoint = 0.0f;
    if (stageCtrl->playerLPString) stageCtrl->playerLPString->setText("0");
    stageCtrl->ToEpilogue();
}

}  // namespace Com::Quenby::Ostral
