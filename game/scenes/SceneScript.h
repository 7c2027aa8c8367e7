#pragma once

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

    // std::runtime_error naming `name` and the line when a line does not parse.
    static SceneScript Parse(std::istream& in, const std::string& name);
    // The same for a file; also when it cannot be read.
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
