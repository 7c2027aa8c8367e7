/*
 * Switches components on and off, records which contact hooks do nothing, and runs handlers by
 * operation name. Changes that may alter who hears a contact are passed on to the colliders of the
 * same object, which then drop their remembered stay hearer.
 */
#include "engine/Component.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::update() { inert_ = true; }

void Component::ignoreContacts(std::uint8_t kind) {
    ignores_ |= kind;
    if (!object_) return;
    object_->refreshContactIgnores();
    contactListenersChanged(*object_);
}

void Component::contactListenersChanged(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->collider_) static_cast<Collider2D&>(*c).forgetStayHearer();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_ && stayWatched_ && !(ignores_ & kIgnoresStay)) contactListenersChanged(*object_);
    if (on && object_) object_->scene().mayRun(*this);
    // enabled_ is already stored, but no hook runs before awake, after destruction or under an
    // inactive object.
    if (!awoken_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (on && !enableNotified_) {
        // Set before the hook runs, so an onEnable that calls setEnabled(false) still gets its
        // onDisable.
        enableNotified_ = true;
        onEnable();
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        onDisable();
    }
}

void Component::answer(std::string operation, EventHandler handler) {
    // Raised even when a handler is merely replaced, so indexes looked up earlier count as stale.
    if (object_) ++object_->answersRevision_;
    for (auto& op : operations_) {
        if (op.name == operation) {
            // Replacing in place keeps names unique and the operation's index unchanged, so the
            // first match in a search is the only one.
            op.handler = std::move(handler);
            return;
        }
    }
    operations_.push_back({std::move(operation), std::move(handler)});
}

bool Component::answers(std::string_view operation) const { return answerIndex(operation) >= 0; }

int Component::answerIndex(std::string_view operation) const {
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (operations_[i].name == operation) return static_cast<int>(i);
    return -1;
}

bool Component::receiveEvent(std::string_view operation, const EventArgs& args) {
    for (auto& op : operations_) {
        if (op.name == operation) {
            op.handler(args);
            return true;
        }
    }
    return false;
}

}  // namespace engine
