/*
 * Configures a tween through its record, looked up afresh in each call by index and generation, so
 * a handle whose slot now serves another tween finds nothing. Setters return the handle even then,
 * which keeps a chain on a null handle harmless.
 */
#include "engine/TweenHandle.h"

#include "engine/TweenSystem.h"

namespace engine {

TweenHandle& TweenHandle::delay(float seconds) {
    // Progress is elapsed time minus delay, so changing the delay after the start would make the
    // tween jump.
    if (auto* r = system_ ? system_->find(index_, generation_) : nullptr; r && !r->started)
        r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::ease(Ease ease) {
    if (auto* r = system_ ? system_->find(index_, generation_) : nullptr) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::local() {
    // The start position is read in this space when the tween begins; switching later would mix
    // two coordinate systems.
    if (auto* r = system_ ? system_->find(index_, generation_) : nullptr; r && !r->started) r->space = Space::Local;
    return *this;
}

TweenHandle& TweenHandle::world() {
    if (auto* r = system_ ? system_->find(index_, generation_) : nullptr; r && !r->started) r->space = Space::World;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto* r = system_ ? system_->find(index_, generation_) : nullptr) r->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::isRunning() const { return system_ && system_->find(index_, generation_) != nullptr; }

void TweenHandle::stop() {
    if (auto* r = system_ ? system_->find(index_, generation_) : nullptr) system_->kill(*r);
}

}  // namespace engine
