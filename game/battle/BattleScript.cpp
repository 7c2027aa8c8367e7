/*
 * Parses a list of timed actions and plays them against a scene, frame by frame. AddLine turns a
 * line into an Action and queues its first repetition in due_; Step takes what has come due,
 * queues the next repetition and hands the action to Run, which calls Act. actions_ and ran_ are
 * parallel and due_ refers to them by index, so entries are only appended. Bad syntax throws while
 * parsing, whereas an action that fails during play returns a reason that Run logs and keeps.
 * BattleReport stands apart and sums up the battle's state.
 */
#include "game/battle/BattleScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "engine/Display.h"
#include "engine/Engine.h"
#include "engine/InputRouter.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Const.h"
#include "game/unit/UnatB.h"

namespace Com::Quenby::Ostral {

namespace {

using Kind = BattleScript::Action::Kind;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// The whole word as a finite number, or none.
std::optional<float> Number(const std::string& word) {
    // An empty word would pass the end check below, since strtof stops where it started, and read
    // as 0.
    if (word.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(word.c_str(), &end);
    // "12px" stops short of the end of the word; "inf", "nan" and overflowing values do parse but
    // are not finite.
    if (end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

BattleScript::Point ParsePoint(const std::string& word, const std::string& where) {
    BattleScript::Point p;
    const auto comma = word.find(',');
    if (comma == std::string::npos) {
        // Reached when only one end of the drag is a plain number, as in "drag 100 NAME"; taking
        // 100 for an object name would hide the mistake until the action runs.
        if (Number(word)) Fail(where, "drag: each end is an object name or X,Y");
        p.object = word;
        return p;
    }
    // "640,360" splits into 640 and 360. With "640," or "1,2,3" the second part is no number, so
    // the word is refused.
    auto x = Number(word.substr(0, comma)), y = Number(word.substr(comma + 1));
    if (!x || !y) Fail(where, "drag: '" + word + "' is not X,Y");
    p.at = {*x, *y};
    return p;
}

// What a key of a text field types.
std::optional<std::string> KeyText(const std::string& name) {
    // ParseVerb uses this as the check for valid key names, which is why Act may dereference the
    // result without testing it.
    if (name == "Backspace") return "\b";
    if (name == "Return") return "\n";
    return std::nullopt;
}

// Reads only the words its verb needs; AddLine refuses whatever is left over. Range checks belong
// here, because Act uses the fields as they are.
void ParseVerb(const std::string& verb, std::istringstream& in, BattleScript::Action& a, const std::string& where) {
    if (verb == "tap") {
        a.kind = Kind::Tap;
        if (!(in >> a.slot) || a.slot < 1 || a.slot > Const::NumOfAvailableUnits)
            Fail(where, "tap needs a slot from 1 to 5");
    } else if (verb == "summon") {
        a.kind = Kind::Summon;
        if (!(in >> a.text) || a.text.size() != 5) Fail(where, "summon needs a unit code");
    } else if (verb == "levelup") {
        a.kind = Kind::LevelUp;
    } else if (verb == "rush") {
        a.kind = Kind::Rush;
    } else if (verb == "drag") {
        std::string from, to;
        if (!(in >> from >> to)) Fail(where, "drag needs X1 X2, or FROM TO");
        auto x1 = Number(from), x2 = Number(to);
        // Two plain numbers mean the drag across the battle field; any other pair is read as two
        // separate ends.
        if (x1 && x2) {
            a.kind = Kind::Drag;
            a.x1 = *x1;
            a.x2 = *x2;
        } else {
            a.kind = Kind::DragTo;
            a.from = ParsePoint(from, where);
            a.to = ParsePoint(to, where);
        }
    } else if (verb == "press") {
        a.kind = Kind::Press;
        if (!(in >> a.text)) Fail(where, "press needs an object name");
    } else if (verb == "click") {
        a.kind = Kind::Click;
        std::string x, y;
        in >> x >> y;
        // A missing word leaves its string empty, which Number refuses, so the stream itself needs
        // no check.
        auto px = Number(x), py = Number(y);
        if (!px || !py) Fail(where, "click needs X Y");
        a.from.at = {*px, *py};
    } else if (verb == "type") {
        a.kind = Kind::Type;
        // Takes the rest of the line with its inner spaces. Trailing spaces and anything from a
        // '#' on were already cut off.
        std::getline(in >> std::ws, a.text);
        if (a.text.empty()) Fail(where, "type needs a text");
    } else if (verb == "key") {
        a.kind = Kind::Key;
        if (!(in >> a.text) || !KeyText(a.text)) Fail(where, "key needs Backspace or Return");
    } else if (verb == "quit") {
        a.kind = Kind::Quit;
    } else {
        Fail(where, "unknown action '" + verb + "'");
    }
}

std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    const auto last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// Whether a tap at the object reaches it: the target hit is the object or
// the ancestor whose button it is part of.
bool Reaches(const engine::GameObject* hit, const engine::GameObject& object) {
    // Walks from the object up to the root. A null hit matches nothing, and a hit on a child of
    // the object does not count as reaching it.
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == hit) return true;
    return false;
}

}  // namespace

BattleScript BattleScript::Parse(std::istream& in, const std::string& name) {
    BattleScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // file.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        script.AddLine(line, number, name + ":" + std::to_string(number));
    }
    return script;
}

// Each check throws before anything is stored, so a refused line leaves the list as it was.
void BattleScript::AddLine(const std::string& line, int number, const std::string& where) {
    Action a;
    a.line = number;
    a.source = Trimmed(line);
    std::istringstream words(a.source);
    std::string verb;
    if (!(words >> a.time >> verb) || !std::isfinite(a.time)) Fail(where, "expected TIME ACTION");
    // The real verb follows N and EVERY and replaces "repeat" in verb. A second "repeat" there
    // ends in ParseVerb as an unknown action.
    if (verb == "repeat") {
        std::int64_t count = 0;
        if (!(words >> count >> a.every) || count < 1 || !std::isfinite(a.every) || a.every < 0.0 || !(words >> verb))
            Fail(where, "repeat needs N EVERY ACTION");
        // Checked while count is still 64 bits wide, so the cast to int below cannot lose
        // anything.
        if (count > kMaxRepeat)
            Fail(where, "repeat " + std::to_string(count) + " times is more than the " + std::to_string(kMaxRepeat) +
                            " a script may ask for");
        a.count = static_cast<int>(count);
    }
    ParseVerb(verb, words, a, where);
    std::string extra;
    if (words >> extra) Fail(where, "unexpected '" + extra + "'");
    if (asked_ + a.count > kMaxActions)
        Fail(where, "the actions come to more than the " + std::to_string(kMaxActions) + " a script may ask for");
    asked_ += a.count;
    // Must come before the push to actions_: its size is still the index this action is about to
    // get.
    due_.push({a.time, actions_.size()});
    actions_.push_back(std::move(a));
    ran_.push_back(0);
}

// ctrl.elapsedTime is the engine time the battle clock counts from, not a duration. With engine
// time 12, a delta of 0.5 and elapsedTime 10, the coming frame is at battle second 2.5.
void BattleScript::Step(engine::Engine& engine, StageCtrl& ctrl) {
    // The frame about to run has this battle time.
    Step(ctrl.scene(), engine.time().time() + engine.time().deltaTime() - ctrl.elapsedTime);
}

void BattleScript::Step(engine::Scene& scene, double seconds) {
    // A running drag moves one step per frame and lets go after the last.
    input_.Step(scene.engine());
    // The small tolerance keeps rounding in the summed time from delaying an action by a frame.
    // The loop catches up after a long frame and runs repetitions with EVERY 0 all at once.
    while (!due_.empty() && due_.top().first <= seconds + 1e-9) {
        const std::size_t i = due_.top().second;
        due_.pop();
        const Action& a = actions_[i];
        // Each time is worked out from the start time, so rounding does not build up. For "2
        // repeat 3 0.5 rush" the runs are due at 2, 2.5 and 3; after the third nothing is queued.
        if (++ran_[i] < a.count) due_.push({TimeOf(a, ran_[i]), i});
        // Counts attempts, including those that end up in errors_.
        ++done_;
        Run(scene, a);
    }
}

void BattleScript::Run(engine::Scene& scene, const Action& a) {
    std::string why = Act(scene, a);
    if (why.empty()) return;
    scene.engine().log().warn("script line {} ({}): {}", a.line, a.source, why);
    errors_.push_back({a.line, a.source, std::move(why)});
}

std::string BattleScript::ActInBattle(engine::Scene& scene, const Action& a) {
    engine::GameObject* field = scene.findByName("StageCtrl");
    StageCtrl* ctrl = field ? field->getComponent<StageCtrl>() : nullptr;
    if (!ctrl) return "no battle on this screen";
    // A field drag needs no target button, so it leaves before the lookup.
    if (a.kind == Kind::Drag) {
        input_.Drag(scene.engine(), a.x1, a.x2);
        return {};
    }
    const engine::GameObject* target = nullptr;
    switch (a.kind) {
        case Kind::Tap:
        case Kind::Summon: {
            // Slots count from 1 in the script and from 0 in the row, so slot 1 asks for index 0.
            BattleUnit* b = a.kind == Kind::Tap ? BattleInput::SummonButton(*ctrl, a.slot - 1)
                                                : BattleInput::SummonButton(*ctrl, a.text);
            if (b) target = &b->gameObject();
            break;
        }
        case Kind::LevelUp:
            target = BattleInput::LevelUpButton(*ctrl);
            break;
        case Kind::Rush:
            target = BattleInput::RushButton(*ctrl);
            break;
        default:
            break;
    }
    if (!target) return "no such button in the battle";
    return BattleInput::Tap(*ctrl, *target) ? std::string() : "no camera to tap with";
}

std::string BattleScript::Act(engine::Scene& scene, const Action& a) {
    engine::Engine& engine = scene.engine();
    // Where an object is on the screen; `why` says why not.
    auto place = [&](const std::string& name, std::string& why) -> std::optional<engine::Vec2> {
        engine::GameObject* o = scene.findByName(name);
        if (!o) {
            why = "no active object named '" + name + "'";
            return std::nullopt;
        }
        auto at = BattleInput::ScreenPoint(scene, *o);
        const engine::Vec2 size = engine::Display::of(engine).size();
        // The right and bottom edges are outside: on a screen 1280 wide, x = 1279 passes and x =
        // 1280 does not.
        if (!at || at->x < 0.0f || at->y < 0.0f || at->x >= size.x || at->y >= size.y) {
            why = "'" + name + "' is not on the screen";
            return std::nullopt;
        }
        return at;
    };
    auto* router = scene.findSystem<engine::InputRouter>();
    std::string why;
    switch (a.kind) {
        case Kind::Tap:
        case Kind::Summon:
        case Kind::LevelUp:
        case Kind::Rush:
        case Kind::Drag:
            return ActInBattle(scene, a);
        case Kind::Press: {
            auto at = place(a.text, why);
            if (!at) return why;
            engine::GameObject* hit = router ? router->hitTest(*at) : nullptr;
            // The lookup cannot be null here, as place() has just found the same name. Testing the
            // hit first turns a tap that would land on something else into an error.
            if (!Reaches(hit, *scene.findByName(a.text)))
                return hit ? "'" + a.text + "' is covered by '" + hit->name() + "'" : "'" + a.text + "' takes no taps";
            BattleInput::TapAt(engine, *at);
            return {};
        }
        case Kind::Click:
            // Unlike press, this does not check what lies at the point, so a click on nothing
            // still counts as acted.
            BattleInput::TapAt(engine, BattleInput::FromReference(engine, a.from.at));
            return {};
        case Kind::DragTo: {
            // An empty object name marks a coordinate end, which is converted from reference
            // pixels; place() already answers in screen pixels.
            auto end = [&](const Point& p) {
                return p.object.empty() ? std::optional(BattleInput::FromReference(engine, p.at))
                                        : place(p.object, why);
            };
            // Both ends are resolved before the test, so if both fail, why holds the message for
            // the second.
            auto from = end(a.from), to = end(a.to);
            if (!from || !to) return why;
            input_.Drag(engine, *from, *to);
            return {};
        }
        case Kind::Type:
        case Kind::Key: {
            if (!router || !router->focusedField()) return "no text field has the focus";
            engine::InputEvent e;
            e.type = engine::InputEvent::Type::Text;
            e.text = a.kind == Kind::Type ? a.text : *KeyText(a.text);
            engine.queueInput(std::move(e));
            return {};
        }
        case Kind::Quit:
            // The loop in Step does not look at quit_, so other actions due in the same frame
            // still run.
            quit_ = true;
            engine.quit();
            return {};
    }
    return {};
}

nlohmann::json BattleReport(engine::Engine& engine, const StageCtrl& ctrl, std::uint64_t seed, std::uint64_t frames) {
    int allies = 0, enemies = 0;
    for (auto* o : ctrl.scene().objects()) {
        // Inactive objects are left out, and a unit with neither tag counts for no side.
        if (!o->activeInHierarchy() || !o->getComponent<Unit::UnatB>()) continue;
        if (o->compareTag(Const::TagAlly))
            ++allies;
        else if (o->compareTag(Const::TagEnemy))
            ++enemies;
    }
    nlohmann::json j;
    j["stage"] = ctrl.stageNo;
    j["seed"] = seed;
    j["frames"] = frames;
    // A battle that never started has no clock.
    j["elapsed"] = ctrl.setUpError().empty() ? engine.time().time() - ctrl.elapsedTime : 0.0;
    j["isEpilogue"] = ctrl.isEpilogue;
    j["summonPoint"] = ctrl.summonPoint;
    j["summonPointIndex"] = ctrl.summonPointIndex;
    j["maxSummonPoint"] = ctrl.maxSummonPoint;
    j["timeBonus"] = ctrl.timeBonus;
    j["destroyPoint"] = ctrl.destroyPoint;
    j["allies"] = allies;
    j["enemies"] = enemies;
    // The key is present only when set-up failed, so readers can test for it.
    if (!ctrl.setUpError().empty()) j["error"] = ctrl.setUpError();
    return j;
}

}  // namespace Com::Quenby::Ostral
