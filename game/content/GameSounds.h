#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {
class AudioBackend;
}

namespace Com::Quenby::Ostral {

// The game's sounds. The build writes them as Sounds/<name>.wav (tool
// ostral-sounds); at start the game synthesises any that are not there and
// hands them to the audio backend. Clip names:
//   effects: "se_click", "se_cancel", "se_levelup", "se_summon", "se_rush",
//            "se_hit_thud", "se_hit_sparkle", "se_hit_crackle", "se_hit_squelch", "se_boom"
//   music:   "bgm_menu", "bgm_battle" (seamless loops), "bgm_win", "bgm_draw", "bgm_lose"
// Synthesises every clip (except those `skip` names) into the backend.
void RegisterSounds(engine::AudioBackend& audio, const std::function<bool(const std::string&)>& skip = {});
std::optional<engine::PcmClip> MakeSound(const std::string& name);
std::vector<std::string> SoundNames();

}  // namespace Com::Quenby::Ostral
