/*
 * Lets nlohmann::json convert the math types by itself, finding these functions through their
 * namespace. Reading checks the array's length first and throws a type_error on a mismatch.
 */
#pragma once

// JSON forms of the engine's value types: [x, y], [x, y, z], [r, g, b, a].
#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

inline void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
inline void to_json(nlohmann::json& j, const Vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
inline void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

inline void from_json(const nlohmann::json& j, Vec2& v) {
    if (!j.is_array() || j.size() != 2) throw nlohmann::json::type_error::create(302, "expected [x, y]", &j);
    // The target is assigned only after every element has been read, so a throw leaves it
    // unchanged.
    v = {j[0].get<float>(), j[1].get<float>()};
}
inline void from_json(const nlohmann::json& j, Vec3& v) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw nlohmann::json::type_error::create(302, "expected [x, y, z]", &j);
    // [x, y] is accepted too, with z taken as 0.
    v = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}
inline void from_json(const nlohmann::json& j, Color& c) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw nlohmann::json::type_error::create(302, "expected [r, g, b, a]", &j);
    // Alpha may be left out: [1, 0, 0] reads as opaque red.
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

}  // namespace engine
