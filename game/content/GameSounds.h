#pragma once

#include <string>
#include <vector>

namespace engine {
class AudioBackend;
}

namespace Com::Quenby::Ostral {

// The game's sounds, synthesised at start and handed to the audio backend
// under these clip names:
//   effects: "se_click", "se_cancel", "se_levelup", "se_summon", "se_rush",
//            "se_hit_thud", "se_hit_sparkle", "se_hit_crackle", "se_hit_squelch", "se_boom"
//   music:   "bgm_menu", "bgm_battle" (seamless loops), "bgm_win", "bgm_draw", "bgm_lose"
void RegisterSounds(engine::AudioBackend& audio);
std::vector<std::string> SoundNames();

}  // namespace Com::Quenby::Ostral
