#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace Com::Quenby::Ostral {

// Shows the stored settings when the options screen starts: each knob at
// its volume along its gauge, the mute marks of volumes at 0, the language
// mark beside the stored language, the version and the terminal id.
class OptionCtrl final : public engine::Component {
public:
    engine::GameObject* volumeGauge_SE = nullptr;
    engine::GameObject* volumeGauge_BGM = nullptr;
    engine::GameObject* volume_SE = nullptr;
    engine::GameObject* volume_BGM = nullptr;
    engine::GameObject* volume_SE_ZERO = nullptr;
    engine::GameObject* volume_BGM_ZERO = nullptr;
    engine::GameObject* select_LANG = nullptr;
    engine::TextLabel* textJPN = nullptr;
    engine::TextLabel* textENG = nullptr;
    engine::TextLabel* textVER = nullptr;
    engine::TextLabel* textID = nullptr;
    float volumeDiffL = -2.1f;
    float volumeDiffR = 2.1f;

    void start() override;

private:
    // Puts a knob along its gauge and shows the mute mark at volume 0.
    void Place(engine::GameObject* gauge, engine::GameObject* knob, engine::GameObject* mute, float volume) const;
};

}  // namespace Com::Quenby::Ostral
