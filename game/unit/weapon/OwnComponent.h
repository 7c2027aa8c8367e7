#pragma once

#include <cstddef>

#include "engine/GameObject.h"

namespace Com::Quenby::Ostral::Weapon {

// getComponent<T>() of one object, asked again only when the object has
// gained components since the last answer: an object never loses or reorders
// its components, so until then the first T is still the first T (or there
// is still none). Saves the type tests of every component ahead of T at each
// throw of a pooled weapon.
template <class T>
class OwnComponent {
public:
    T* of(const engine::GameObject& o) {
        const std::size_t n = o.components().size();
        if (n != seen_) {
            found_ = o.getComponent<T>();
            seen_ = n;
        }
        return found_;
    }

private:
    std::size_t seen_ = static_cast<std::size_t>(-1);
    T* found_ = nullptr;
};

}  // namespace Com::Quenby::Ostral::Weapon
