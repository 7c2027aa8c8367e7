#include "game/scenes/SceneScript.h"

#include <fstream>
#include <stdexcept>

namespace Com::Quenby::Ostral {

namespace {
constexpr const char* kBattleScene = "BattleStage";
}

SceneScript SceneScript::Parse(std::istream& in, const std::string& name) {
    SceneScript script;
    script.sections_.push_back({});
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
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
    return script;
}

SceneScript SceneScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script " + path);
    return Parse(in, path);
}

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
