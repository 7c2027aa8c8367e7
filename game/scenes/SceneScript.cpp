/*
 * Reads a script of timed actions line by line and picks out the part that belongs to one load of
 * one scene. Load checks the path and size before handing the open stream to Parse, which strips
 * comments, opens a section at each @ line and passes the other lines to the current section's
 * BattleScript. After Parse the list of sections is never empty, which Battle relies on.
 */
#include "game/scenes/SceneScript.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Com::Quenby::Ostral {

namespace {
constexpr const char* kBattleScene = "BattleStage";
}

SceneScript SceneScript::Parse(std::istream& in, const std::string& name) {
    SceneScript script;
    // A first, unnamed section takes the actions of a file without @ lines; the first @ line names
    // this same section instead of adding another.
    script.sections_.push_back({});
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Everything from # on is cut before the line is looked at, so a # also ends a scene name
        // or an action.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const std::string where = name + ":" + std::to_string(number);
        if (line[first] == '@') {
            const auto last = line.find_last_not_of(" \t\r");
            std::string scene = line.substr(first + 1, last - first);
            if (scene.empty() || scene.find_first_of(" \t") != std::string::npos)
                throw std::runtime_error(where + ": a section is @SceneName");
            if (!script.sectioned_ && !script.sections_.back().actions.empty())
                throw std::runtime_error(where + ": actions before the first @SceneName belong to no scene");
            if (script.sectioned_) script.sections_.push_back({});
            script.sectioned_ = true;
            script.sections_.back().scene = std::move(scene);
            continue;
        }
        script.sections_.back().actions.AddLine(line, number, where);
    }
    // A failed read ends the lines as the end of the file does.
    if (in.bad()) throw std::runtime_error(name + ":" + std::to_string(number + 1) + ": read error");
    return script;
}

SceneScript SceneScript::Load(const std::string& path) {
    // A device, a fifo or a folder would give no lines or never end.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) throw std::runtime_error("cannot read script " + path + ": no such file");
    if (!std::filesystem::is_regular_file(status))
        throw std::runtime_error("cannot read script " + path + ": not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error("cannot read script " + path + ": " + ec.message());
    if (size > kMaxFileBytes)
        throw std::runtime_error("script " + path + " is " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(kMaxFileBytes) + " a script may have");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script " + path);
    return Parse(in, path);
}

// Counts down only on sections of the wanted scene, because && tests the name first. With sections
// A, B, A and load 2, the first A leaves 1, B is passed over, and the second A reaches 0 and is
// returned. Loads beyond the last section give null.
const SceneScript::Section* SceneScript::SectionFor(std::string_view scene, int load) const {
    if (!sectioned_) return nullptr;
    for (const Section& s : sections_)
        if (s.scene == scene && --load == 0) return &s;
    return nullptr;
}

BattleScript SceneScript::Battle() const {
    if (!sectioned_) return sections_.front().actions;
    const Section* s = SectionFor(kBattleScene, 1);
    return s ? s->actions : BattleScript();
}

}  // namespace Com::Quenby::Ostral
