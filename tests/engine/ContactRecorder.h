/*
 * Turns an object's trigger callbacks into lines of text, so that tests can compare a sequence of
 * contacts as plain strings.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace testsupport {

// Writes "<own object> enter|stay|exit <other object>" into a shared log.
class ContactRecorder : public engine::Component {
public:
    explicit ContactRecorder(std::vector<std::string>& log) : log_(log) {}
    void onTriggerEnter(engine::Collider2D& other) override { add("enter", other); }
    void onTriggerStay(engine::Collider2D& other) override { add("stay", other); }
    void onTriggerExit(engine::Collider2D& other) override { add("exit", other); }

private:
    void add(const char* what, engine::Collider2D& other) {
        log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    // Held by reference, so the vector must outlive the component; recorders that share it append
    // in the order their callbacks run.
    std::vector<std::string>& log_;
};

}  // namespace testsupport
