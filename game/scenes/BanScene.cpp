/*
 * Assembles the screen as one panel with two text children and hands the panel's controller
 * pointers to both labels, whose text is not set here.
 */
#include "game/scenes/BanScene.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "game/network/BanCtrl.h"
#include "game/scenes/MainCamera.h"

namespace Com::Quenby::Ostral {

void BuildBan(engine::Scene& scene) {
    AddMainCamera(scene).setBackgroundColor({0.23f, 0.17f, 0.13f, 1.0f});

    engine::GameObject& panel = scene.createObject("Panel");
    panel.addComponent<engine::SpriteRenderer>().setSprite("UI/ban_panel");
    auto& ctrl = panel.addComponent<Network::BanCtrl>();

    const engine::Color ink{0.42f, 0.29f, 0.17f, 1.0f};
    engine::GameObject& msg = scene.createObject("BanMsg", &panel);
    // The negative z puts the text nearer the camera than the panel it is a child of, so the
    // panel's picture does not cover it.
    msg.setLocalPosition({0.0f, 0.2f, -0.1f});
    ctrl.banMsg = &msg.addComponent<engine::TextLabel>();
    ctrl.banMsg->setFontSize(0.5f);
    ctrl.banMsg->setMaxWidth(11.0f);
    ctrl.banMsg->setColor(ink);

    engine::GameObject& id = scene.createObject("Id", &panel);
    id.setLocalPosition({0.0f, -2.0f, -0.1f});
    ctrl.id = &id.addComponent<engine::TextLabel>();
    ctrl.id->setFontSize(0.35f);
    ctrl.id->setColor(ink);
}

}  // namespace Com::Quenby::Ostral
