/*
 * Gives animation tests a scene object whose events can be inspected after stepping. make()
 * creates the object, registers the recorder's operations and attaches an Animator built from JSON
 * text; step() then drives the scene's animation system, and the calls land in the recorder in the
 * order they arrive. The raw pointers stay null until make() has run, and a second make() points
 * them at the new object.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animatable.h"
#include "engine/AnimationLibrary.h"
#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "support/EngineFixture.h"

namespace animtest {

// Answers the named operations and records each call with its argument.
class Recorder : public engine::Component {
public:
    struct Call {
        std::string operation;
        engine::EventArgs args;
    };
    std::vector<Call> calls;

    // Each answer captures this, so the recorder must stay at its address for as long as its
    // answers can be called. The name is copied into the closure, which therefore does not depend
    // on the caller's string.
    void listen(std::initializer_list<const char*> operations) {
        for (const char* op : operations)
            answer(op, [this, name = std::string(op)](const engine::EventArgs& a) { calls.push_back({name, a}); });
    }
    int count(std::string_view op) const {
        int n = 0;
        for (const auto& c : calls) n += c.operation == op ? 1 : 0;
        return n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.operation);
        return out;
    }
};

// A scene with one object carrying an Animator and a Recorder, stepped with
// chosen time steps.
class AnimatorTest : public testsupport::EngineTest {
protected:
    std::shared_ptr<const engine::AnimatorController> controller(std::string_view text) {
        return engine::AnimationLibrary::of(engine_).parseController(nlohmann::json::parse(text), "test");
    }
    engine::Animator& make(std::string_view controllerJson, std::initializer_list<const char*> operations = {}) {
        object_ = &scene().createObject("unit");
        recorder_ = &object_->addComponent<Recorder>();
        recorder_->listen(operations);
        animator_ = &object_->addComponent<engine::Animator>(controller(controllerJson));
        return *animator_;
    }
    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) scene().system<engine::AnimationSystem>().step(dt);
    }

    engine::GameObject* object_ = nullptr;
    Recorder* recorder_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

}  // namespace animtest
