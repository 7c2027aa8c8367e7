/*
 * Each call looks the routine up again by index and generation, so an outdated handle finds
 * nothing.
 */
#include "engine/RoutineHandle.h"

#include "engine/RoutineSystem.h"

namespace engine {

bool RoutineHandle::isRunning() const { return system_ && system_->find(index_, generation_) != nullptr; }

void RoutineHandle::stop() {
    if (auto* r = system_ ? system_->find(index_, generation_) : nullptr) system_->stop(*r);
}

}  // namespace engine
