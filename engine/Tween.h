#pragma once

#include <functional>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Space.h"
#include "engine/TweenHandle.h"

namespace engine {

// The friendly front of the tween library: each call makes a tween in the
// object's scene's TweenSystem and returns a handle to configure it.
//
// Rules shared by every tween:
// - Time is the engine's fixed step (time().deltaTime()); a tween made during
//   a frame advances first in that frame's tween phase (a tween made inside a
//   tween callback or an animation event, in the next frame's), and a tween of
//   `seconds` with `delay` d reaches its end value in the frame where d +
//   seconds have elapsed.
// - A new tween of the same kind on the same object replaces the running one
//   at once (the old one stops where it is, without its callback). The kinds
//   are: move (moveTo, moveBy), scale (scaleTo, scaleXYTo), shake, value.
// - A tween holds its object by handle. When the object is switched off
//   (leaves the active hierarchy, as a pooled object on release) or is
//   destroyed, its tweens stop where they are and no callback of theirs runs
//   again; switching the object on again does not resume them. A tween asked
//   for on an inactive object is not made (a null handle comes back).
// - Completion callbacks run in the order the tweens were made.
class Tween {
public:
    // Moves to `target` (world coordinates unless .local()).
    static TweenHandle moveTo(GameObject& object, Vec3 target, float seconds);
    // Moves by `offset` from where the object is when the tween starts.
    static TweenHandle moveBy(GameObject& object, Vec3 offset, float seconds);
    // Scales the local scale to `scale` (all three axes).
    static TweenHandle scaleTo(GameObject& object, Vec3 scale, float seconds);
    // Scales the local x and y only; z stays as it is.
    static TweenHandle scaleXYTo(GameObject& object, Vec2 scale, float seconds);
    // Shakes the position by up to `amplitude` per axis, dying away linearly
    // over `seconds`, then puts the object back where the shake found it.
    // The shake moves the object by offsets, so a move made meanwhile (by a
    // move tween or other code) is kept, and a shake that replaces a running
    // one takes back that one's offset too. Offsets come from the engine's
    // seeded random source.
    static TweenHandle shakePosition(GameObject& object, Vec3 amplitude, float seconds);
    // A colour running from `from` to `to`, handed to `onUpdate` at every
    // step (the last step gives exactly `to`). `owner` is the object the
    // value belongs to: the tween lives and dies with it.
    static TweenHandle valueTo(GameObject& owner, Color from, Color to, float seconds,
                               std::function<void(Color)> onUpdate);

    // One step of a per-frame move toward `aim`, applied at once (call it
    // every frame from update()). The step follows a first-order exponential
    // approach with smoothing time `smoothTime` seconds: it covers the
    // fraction 1 - e^(-deltaTime / smoothTime) of the way left to the aim
    // (an inertia-free smooth-damp). So the pace is (distance to aim) /
    // smoothTime: a shorter smoothing time walks faster, an aim 100 units
    // away with smoothing time 100 / s walks at about s units per second, and
    // repeated steps come within any tolerance of the aim. It makes no tween
    // record, so a move tween running on the object overrides it in the tween
    // phase of the same frame. Returns the new position (in `space`); does
    // nothing on an inactive object.
    static Vec3 moveUpdate(GameObject& object, Vec3 aim, float smoothTime, Space space = Space::World);
    // The same step, but it never carries the object past `arriveAt`: a step
    // at least as long as the way to `arriveAt` lands exactly on it. A walker
    // that aims far ahead in the direction of its destination passes that
    // destination here and so always arrives within any tolerance of it.
    static Vec3 moveUpdate(GameObject& object, Vec3 aim, float smoothTime, Space space, Vec3 arriveAt);
    // The step law itself: where a point at `from` is after one step.
    static Vec3 moveUpdateStep(Vec3 from, Vec3 aim, float smoothTime, float deltaTime);
    // The part of the way left to the aim that one step covers (smoothTime > 0).
    static float moveUpdateFraction(float smoothTime, float deltaTime);
    // moveUpdate(object, aim, smoothTime, Space::Local, arriveAt) with the
    // step's fraction already worked out by moveUpdateFraction: the same
    // step, for a walker that keeps its smoothing time over many frames.
    // (Inline: walkers call it every frame.)
    static Vec3 moveUpdateLocal(GameObject& object, Vec3 aim, float fraction, Vec3 arriveAt) {
        const Vec3 from = object.localPosition();
        return moveUpdateLocal(object, aim, fraction, arriveAt, (arriveAt - from).length());
    }
    // The same, for a caller that has worked out the way left already:
    // wayLeft is (arriveAt - object.localPosition()).length().
    static Vec3 moveUpdateLocal(GameObject& object, Vec3 aim, float fraction, Vec3 arriveAt, float wayLeft) {
        const Vec3 from = object.localPosition();
        if (!object.activeInHierarchy()) return from;
        const Vec3 step = stepBy(from, aim, fraction);
        const Vec3 to = (step - from).length() >= wayLeft ? arriveAt : step;
        object.setLocalPosition(to);
        return to;
    }

    // Stops every tween of the object where it is, without callbacks.
    static void stopAll(GameObject& object);
    // Whether any tween of the object is running (delayed ones included).
    static bool isTweening(const GameObject& object);

private:
    static Vec3 stepBy(Vec3 from, Vec3 aim, float fraction) { return from + (aim - from) * fraction; }
    // A step never carries the object past `arriveAt`.
    static Vec3 arriveWithin(Vec3 from, Vec3 to, Vec3 arriveAt) {
        return (to - from).length() >= (arriveAt - from).length() ? arriveAt : to;
    }
};

}  // namespace engine
