#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Animator;
}

namespace Com::Quenby::Ostral {

// The title's parade: after the first second, ally units of the three
// places walk across the screen from right to left, one at a time, at half
// their battle speed, each picked at random from `unitCodes`. A code whose
// template or parameter asset is missing (or whose move speed is not above
// 0) is left out when the parade starts, with one debug line, so the
// parade never waits for a walker that cannot come.
class StartScene final : public engine::Component {
public:
    std::vector<std::string> unitCodes;
    engine::ObjectHandle unit;  // the walker, or null
    engine::Vec3 startPosition{13.0f, -2.0f, -1.0f};
    engine::Vec3 endPosition{-13.0f, -2.0f, -1.0f};
    engine::Animator* animator = nullptr;
    double elapsedTime = 0.0;

    // The codes that may walk, in this order.
    static const std::vector<std::string>& ParadeCodes();

    void start() override;
    void update() override;
    // The walker has arrived: it goes, and the next one may come.
    void OncompleteMove();

private:
    void Walk(const std::string& code);
};

}  // namespace Com::Quenby::Ostral
