/*
 * Forwards tween requests to the TweenSystem of the object's scene, and moves objects directly for
 * callers that step them every frame. The first path leaves a record that the system advances
 * later. The moveUpdate path keeps no state: each call reads the position, works out one step from
 * the engine's fixed deltaTime and writes it back, so it must be called again each frame.
 */
#include "engine/Tween.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenSystem.h"

namespace engine {

namespace {

TweenSystem& systemOf(GameObject& object) { return object.scene().system<TweenSystem>(); }

}  // namespace

TweenHandle Tween::moveTo(GameObject& object, Vec3 target, float seconds) {
    return systemOf(object).moveTo(object, target, seconds);
}

TweenHandle Tween::moveBy(GameObject& object, Vec3 offset, float seconds) {
    return systemOf(object).moveBy(object, offset, seconds);
}

TweenHandle Tween::scaleTo(GameObject& object, Vec3 scale, float seconds) {
    return systemOf(object).scaleTo(object, scale, seconds);
}

TweenHandle Tween::scaleXYTo(GameObject& object, Vec2 scale, float seconds) {
    return systemOf(object).scaleXYTo(object, scale, seconds);
}

TweenHandle Tween::shakePosition(GameObject& object, Vec3 amplitude, float seconds) {
    return systemOf(object).shakePosition(object, amplitude, seconds);
}

TweenHandle Tween::valueTo(GameObject& owner, Color from, Color to, float seconds,
                           std::function<void(Color)> onUpdate) {
    return systemOf(owner).valueTo(owner, from, to, seconds, std::move(onUpdate));
}

// Needs smoothTime above 0. With deltaTime and smoothTime both 0.1 the result is 1 - 1/e, about
// 0.63 of the way left.
float Tween::moveUpdateFraction(float smoothTime, float deltaTime) { return 1.0f - std::exp(-deltaTime / smoothTime); }

Vec3 Tween::moveUpdateStep(Vec3 from, Vec3 aim, float smoothTime, float deltaTime) {
    // A zero or negative smoothing time jumps straight to the aim, which also keeps the division
    // in moveUpdateFraction away from zero.
    if (smoothTime <= 0.0f) return aim;
    return stepBy(from, aim, moveUpdateFraction(smoothTime, deltaTime));
}

Vec3 Tween::moveUpdate(GameObject& object, Vec3 aim, float smoothTime, Space space) {
    const Vec3 from = positionIn(object, space);
    if (!object.activeInHierarchy()) return from;
    const Vec3 to = moveUpdateStep(from, aim, smoothTime, object.scene().engine().time().deltaTime());
    setPositionIn(object, space, to);
    return to;
}

Vec3 Tween::moveUpdate(GameObject& object, Vec3 aim, float smoothTime, Space space, Vec3 arriveAt) {
    const Vec3 from = positionIn(object, space);
    if (!object.activeInHierarchy()) return from;
    // Only lengths are compared, so arriveAt should lie on the way to aim. From x = 0 with
    // arriveAt at 3, a step to 5 lands on 3, while a step to 2 stays 2.
    const Vec3 to =
        arriveWithin(from, moveUpdateStep(from, aim, smoothTime, object.scene().engine().time().deltaTime()), arriveAt);
    setPositionIn(object, space, to);
    return to;
}

void Tween::stopAll(GameObject& object) {
    // Uses findSystem and checks for null: with no TweenSystem in the scene there is nothing to
    // stop.
    if (auto* s = object.scene().findSystem<TweenSystem>()) s->stopAll(object);
}

bool Tween::isTweening(const GameObject& object) {
    auto* s = object.scene().findSystem<TweenSystem>();
    return s && s->isTweening(object);
}

}  // namespace engine
