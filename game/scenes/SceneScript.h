#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/BattleScript.h"

namespace Com::Quenby::Ostral {

// A script file: timed actions per screen. A line "@SceneName" starts a
// section that plays when that scene is loaded; the n-th section for a
// scene plays at its n-th load, with times counted from when that scene
// started (BattleScript gives the actions). A file without sections is one
// list for the battle, as ostral-sim plays it.
class SceneScript {
public:
    struct Section {
        std::string scene;  // empty in a file without sections
        BattleScript actions;
    };

    // The largest script file read: room for hundreds of thousands of
    // lines, more than any run plays.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    // std::runtime_error naming `name` and the line when a line does not
    // parse or cannot be read.
    static SceneScript Parse(std::istream& in, const std::string& name);
    // The same for a file; also when it is not a regular file of at most
    // kMaxFileBytes, or cannot be read.
    static SceneScript Load(const std::string& path);

    bool sectioned() const { return sectioned_; }
    const std::vector<Section>& sections() const { return sections_; }
    // The section for the `load`-th load (from 1) of a scene, or null.
    const Section* SectionFor(std::string_view scene, int load) const;
    // What a tool playing one battle plays: the file without sections, or
    // its first "BattleStage" section (empty when there is none).
    BattleScript Battle() const;

private:
    std::vector<Section> sections_;
    bool sectioned_ = false;
};

}  // namespace Com::Quenby::Ostral
