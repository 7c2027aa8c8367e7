#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AnimationClip.h"
#include "engine/AnimatorController.h"

namespace engine {

class Engine;
class Resources;

// Reads animator controllers and clips from JSON and keeps each one parsed
// once: data assets by path, inline definitions by their JSON node. One per
// engine (AnimationLibrary::of).
//
// Controller:
//   {"parameters": [{"name": "isForward", "type": "bool", "default": false},
//                   {"name": "doAttack", "type": "trigger"},
//                   {"name": "moveSpeed", "type": "float", "default": 1.0},
//                   {"name": "n", "type": "int", "default": 0}],
//    "layers": [{"name": "Base Layer", "defaultState": "unat0100200@wait",
//                "states": [<state>...], "anyState": [<transition>...]}]}
//   With a single layer, "states", "defaultState" and "anyState" may stand
//   at the top instead of "layers" (the layer is "Base Layer").
// State:
//   {"name": "unat0100200@attack", "clip": <clip> or "Animations/...",
//    "speed": 1.0, "speedParameter": "attackCycle", "transitions": [...]}
// Transition:
//   {"to": "unat0100200@wait", "exitTime": 1.0, "offset": 0.0,
//    "canTransitionToSelf": false,
//    "conditions": [{"parameter": "isForward", "mode": "ifNot"}]}
//   A transition with "exitTime" waits for that normalised time; modes are
//   "if", "ifNot", "greater", "less", "equals", "notEqual" (with
//   "threshold"; "if" is the default).
// Clip:
//   {"name": "attack", "length": 0.5, "loop": false,
//    "tracks": [{"path": "body/arm", "property": "rotation",
//                "interpolation": "linear",
//                "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}],
//    "events": [{"time": 0.25, "operation": "SetAttackRound", "int": 1}]}
//   Properties: "position" and "scale" ([x, y] or [x, y, z]), "rotation"
//   (degrees), "color" ([r, g, b] or [r, g, b, a]), "active" and
//   "colliderEnabled" (true / false). An event takes at most one of "int",
//   "float" or "string".
//
// Members other than these are errors (a misspelt one would be lost).
// Errors are EngineErrors naming the source and the JSON path within it
// ("Animations/x.json: events[2].time: ...").
class AnimationLibrary {
public:
    explicit AnimationLibrary(Resources& resources) : resources_(resources) {}

    // The engine's library, made on first use.
    static AnimationLibrary& of(Engine& engine);

    // Data assets ("<path>.json" under the resource roots), cached by path.
    std::shared_ptr<const AnimationClip> clip(std::string_view path);
    std::shared_ptr<const AnimatorController> controller(std::string_view path);

    // A controller given inline or as a data-asset path; `where` names the
    // source in errors. Inline definitions are cached by node.
    std::shared_ptr<const AnimatorController> controller(const nlohmann::json& value, const std::string& where);

    std::shared_ptr<const AnimationClip> parseClip(const nlohmann::json& definition, const std::string& where);
    std::shared_ptr<const AnimatorController> parseController(const nlohmann::json& definition,
                                                              const std::string& where);

private:
    struct Inline {
        const nlohmann::json* node;
        nlohmann::json copy;  // guards against a node freed and its address reused
        std::shared_ptr<const AnimatorController> controller;
    };

    std::shared_ptr<const AnimationClip> clipValue(const nlohmann::json& value, const std::string& where);

    Resources& resources_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::vector<Inline> inline_;
};

}  // namespace engine
