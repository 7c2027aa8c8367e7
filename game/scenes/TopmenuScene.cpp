/*
 * Lays out a static screen: an orthographic camera tagged as the main one, a panel sprite, and two
 * labels made as children of the panel, the Japanese line above the English one. Nothing here
 * takes input or leads to another scene.
 */
#include "game/scenes/TopmenuScene.h"

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace Com::Quenby::Ostral {

void BuildTopmenu(engine::Scene& scene) {
    engine::GameObject& cam = scene.createObject("Main Camera");
    cam.setTag(engine::Camera::kMainTag);
    cam.setLocalPosition({0.0f, 0.0f, -10.0f});
    cam.addComponent<engine::Camera>().setOrthographicSize(5.0f);

    engine::GameObject& panel = scene.createObject("Panel");
    panel.addComponent<engine::SpriteRenderer>().setSprite("UI/topmenu_panel");
    const char* lines[] = {"メニューはまだできていません", "The menus are not built yet."};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& o = scene.createObject(i == 0 ? "Message" : "MessageEng", &panel);
        // i = 0 gives y 0.6 and i = 1 gives y -0.4; z -0.1 puts the text on the camera's side of
        // the panel.
        o.setLocalPosition({0.0f, 0.6f - 1.0f * static_cast<float>(i), -0.1f});
        auto& label = o.addComponent<engine::TextLabel>();
        label.setFontSize(i == 0 ? 0.5f : 0.4f);
        label.setColor({0.42f, 0.29f, 0.17f, 1.0f});
        label.setText(lines[i]);
    }
}

}  // namespace Com::Quenby::Ostral
