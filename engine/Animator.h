#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationSystem.h"
#include "engine/AnimationTrack.h"
#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {

class ColorTarget;
class SpriteRenderer;
class TextLabel;

// A snapshot of the state a layer is in.
struct AnimatorStateInfo {
    std::string_view name;  // the state's full name
    std::string_view layerName;
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end of one pass; counts on when looping
    float length = 0.0f;          // seconds of one pass
    float speed = 1.0f;           // effective playback speed (state speed x multiplier)
    bool loop = false;

    // True for the state's name and for "<layer name>.<state name>".
    bool isName(std::string_view fullName) const;
};

// Whether an animator writes its position, rotation and scale tracks when
// nothing draws the scene (a headless engine). CullUpdateTransforms leaves
// them out there: the states, the clock, the events and every other track
// (colliders, objects, colours) run as always. Only for animators whose
// transforms are for looks alone: nothing but drawing may read them.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

// Plays an AnimatorController on its object. Stepped once per frame by the
// scene's AnimationSystem (Phase::Animation): transitions are taken, clip
// time advances, events in the time passed are sent to the components of
// this object (each exactly once per pass, however large the step), and the
// tracks of the current states are applied.
//
// Each time the object (or this component) is switched on, the animator
// starts again: every layer in its default state at time 0, every parameter
// at its default.
class Animator : public Component {
public:
    static constexpr int kMaxTransitionsPerStep = 8;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Finalises the controller if needed and restarts.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    // The same controller, for callers that keep ids of it (holding it keeps
    // its address from being taken by another controller).
    const std::shared_ptr<const AnimatorController>& sharedController() const { return controller_; }

    // Parameters by name. Unknown names and wrong types are logged and ignored
    // (getters then give 0 / false).
    bool hasParameter(std::string_view name) const;
    bool hasParameter(std::string_view name, AnimatorParameterType type) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;  // also tells whether a trigger is set
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Parameters by id, for callers that set them every frame: the index of
    // the parameter `name` of exactly `type` in the current controller, -1
    // when it has none (nothing is logged). An id means nothing to another
    // controller: callers resolve their ids again when controller() changes.
    // An id out of range or of another type is logged and ignored.
    int parameterId(std::string_view name, AnimatorParameterType type) const;
    void setBool(int id, bool value) {
        if (fitsId(id, AnimatorParameterType::Bool, false)) write(values_[static_cast<std::size_t>(id)].b, value);
    }
    bool getBool(int id) const {  // a trigger's id too
        return fitsId(id, AnimatorParameterType::Bool, true) && values_[static_cast<std::size_t>(id)].b;
    }
    void setFloat(int id, float value) {
        if (fitsId(id, AnimatorParameterType::Float, false)) write(values_[static_cast<std::size_t>(id)].f, value);
    }
    float getFloat(int id) const {
        return fitsId(id, AnimatorParameterType::Float, true) ? values_[static_cast<std::size_t>(id)].f : 0.0f;
    }
    void setTrigger(int id) {
        if (fitsId(id, AnimatorParameterType::Trigger, false)) write(values_[static_cast<std::size_t>(id)].b, true);
    }

    // Jumps to a state (by name or "<layer>.<name>") at a normalised time;
    // events at exactly that time fire on the next step. An unknown state is
    // logged and ignored.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);

    AnimatorStateInfo currentStateInfo(int layer = 0) const;
    // The full name of the current state ("" without a controller).
    const std::string& currentStateName(int layer = 0) const {
        if (!controller_ || layer < 0 || layer >= layerCount()) return noStateName();
        const auto l = static_cast<std::size_t>(layer);
        return controller_->layers[l].states[static_cast<std::size_t>(layers_[l].state)].name;
    }
    bool isInState(std::string_view fullName, int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Looks the tracks' target objects up again and restarts from the
    // default states with default parameters.
    void rebind();

    // Multiplies every state's speed (1 = normal).
    float speed() const { return speed_; }
    void setSpeed(float speed) {
        speed_ = speed;
        disarm();
    }

    AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void setCullingMode(AnimatorCullingMode mode) {
        cullingMode_ = mode;
        disarm();
    }

    // One frame: `dt` seconds of the engine clock, as if the scene were drawn.
    void advance(float dt) { advance(dt, false); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // A flag a track sets: the object's own active flag (no collider) or a
    // collider's enabled flag, to `on`. The collider lives as long as the
    // object: it is read only while `object` resolves.
    struct FlagCheck {
        ObjectHandle object;
        const Component* collider = nullptr;
        bool on = false;
    };
    struct LayerState {
        int state = 0;
        double time = 0.0;         // seconds into the state, counting on over loops
        bool pendingStart = true;  // events at exactly `time` still to fire
        std::uint32_t epoch = 0;   // bumped by play()
        // Known: no transition out of `quietState` holds (pickTransition
        // without a segment gives none) while the parameters are at
        // `quietRevision` and `time` stays below `quietUntil`, the first
        // one-off exit point after `quietFrom`. A parameter change
        // (valuesRevision_), a state change or reaching that exit point
        // makes it stale. Without repeating exit points (`quietRepeats`),
        // `quietUntil` is also the next exit point for any time in
        // [quietFrom, quietUntil), whatever the parameters.
        std::uint64_t quietRevision = 0;
        int quietState = -1;
        bool quietRepeats = false;
        double quietFrom = 0.0;
        double quietUntil = 0.0;
        // Known: no event moment of `eventState`'s clip lies in
        // (eventsAfter, eventsNext), so a window inside it fires nothing.
        // A fact about the clip alone (moments are pass * length + event
        // time): only another state or controller makes it stale.
        int eventState = -1;
        double eventsAfter = 0.0;
        double eventsNext = 0.0;
        // Known after a step (noteSteady): from `time` on, until it reaches
        // `steadyUntil`, the layer plays at `steadySpeed` with nothing else
        // happening, while it stays in `steadyState` with the parameters at
        // `steadyRevision` and no start pending (every jump in time sets one).
        int steadyState = -1;
        std::uint64_t steadyRevision = 0;
        double steadySpeed = 0.0;
        double steadyUntil = 0.0;
        bool steadyBare = false;  // `steadyState` has no tracks but transforms
        // Known (heldFlags): `flagsState`'s tracks other than position,
        // rotation and scale are all flags, and while the clip time stays in
        // `flagsHeld` they set exactly what `flagChecks` lists. A fact about
        // the clip and the slots alone: only a rebind or another controller
        // (both restart) makes it stale. Whether the targets still have those
        // values is checked every time it is used.
        int flagsState = -1;
        AnimationTrack::Span flagsHeld;
        // Clock times (`time`) in which the clip time is known to stay in
        // `flagsHeld`: from where it was noted to a little short of where it
        // leaves the span or the pass (so rounding cannot matter). Noted with
        // flagsHeld; outside it the clip time is worked out and checked.
        double flagsFrom = 0.0;
        double flagsUntil = 0.0;
        std::array<FlagCheck, 2> flagChecks;
        int flagCheckCount = 0;
    };
    struct ColorSink {
        ColorTarget* target = nullptr;
        SpriteRenderer* sprite = nullptr;
        TextLabel* label = nullptr;
    };
    // What a track slot drives, looked up on its first use and kept until a
    // rebind or a new controller.
    struct Binding {
        bool resolved = false;
        std::size_t cursor = 0;  // key segment of the last sample (any value is safe)
        ObjectHandle object;
        // A transform track need not be sampled or written again while the
        // clip time stays in `held` (its value there is the one it last
        // wrote) and its object's localWrites() is still the count its run's
        // first slot noted in `writesSeen` just after the run last wrote:
        // any other write to the object, or a new object, makes it stale.
        // (Kept only for states with stillTracks. Clips do not change once
        // in a finalized controller: the slots themselves count on it.)
        AnimationTrack::Span held;
        std::uint64_t writesSeen = 0;
        std::vector<ColorSink> colors;
        std::vector<Component*> colliders;
    };

    // Who answers one event of a clip on this object, found by its name once
    // and kept while the object's answersRevision() stays `revision` (0:
    // not looked up): the index in components() of the only component that
    // answers it and its answer, or none (-1), or several (`many`).
    struct EventRoute {
        std::uint64_t revision = 0;
        int component = -1;
        int answer = -1;
        bool many = false;
    };
    // Sends the event as GameObject::sendEvent does.
    bool send(EventRoute& route, const AnimationEvent& event);

    // The scene's step (AnimationSystem) of one frame in full.
    void frameStep(float dt, bool unseen) {
        advance(dt, unseen);
        armClock(unseen);
    }
    // The rest of a frame whose time AnimationSystem moved from the
    // animator's clock (step: the frame's time at the animator's speed):
    // the held flags' targets are checked, and if other code switched one
    // the tracks are applied, as advance would.
    void checkHeldFlags(double step, bool unseen) {
        if (flagsStillSet(layers_.front())) return;
        advanceFrom(1, step, unseen);
        armClock(unseen);
    }
    // Sets or clears the animator's clock in the AnimationSystem (see
    // AnimationSystem::Clock): set when the next frames, as advance would
    // find them from its records, only move the time of its one layer.
    void armClock(bool unseen);
    // Clears it: what it knew may no longer hold.
    void disarm() {
        if (systemSlot_ >= 0) system_->disarm(static_cast<std::size_t>(systemSlot_));
    }

    // `unseen`: nothing draws the scene (the culling mode then applies).
    // Most frames of most animators only move the time of steady layers
    // whose tracks a culled animator leaves alone or finds held (heldFlags):
    // that much is done here.
    void advance(float dt, bool unseen) {
        const double step = static_cast<double>(dt) * speed_;
        const std::size_t n = layers_.size();
        std::size_t i = 0;
        bool bare = true;
        for (; i < n && steadyStep(layers_[i], step); ++i) bare = bare && layers_[i].steadyBare;
        if (i == n && unseen && cullingMode_ == AnimatorCullingMode::CullUpdateTransforms && (bare || heldFlags()))
            return;
        advanceFrom(i, step, unseen);
    }
    // The rest of a step, the layers before `layer` stepped steadily.
    void advanceFrom(std::size_t layer, double step, bool unseen);
    void restart();
    int parameter(std::string_view name, AnimatorParameterType type, bool forRead) const;
    // Whether `id` names a parameter of `type` (a trigger too when reading a
    // bool); otherwise logs.
    bool fitsId(int id, AnimatorParameterType type, bool forRead) const {
        if (id >= 0 && static_cast<std::size_t>(id) < values_.size()) {
            const auto actual = controller_->parameters[static_cast<std::size_t>(id)].type;
            if (actual == type ||
                (forRead && type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger))
                return true;
        }
        rejectId(id, type);
        return false;
    }
    void rejectId(int id, AnimatorParameterType type) const;
    static const std::string& noStateName();
    bool stepLayer(int layer, double dt);
    // A step of a layer known steady (noteSteady): only its time moves.
    bool steadyStep(LayerState& l, double dt) const {
        if (l.steadyState != l.state || l.steadyRevision != valuesRevision_ || l.pendingStart || !(dt > 0.0))
            return false;
        const double end = l.time + dt * l.steadySpeed;
        if (!(end < l.steadyUntil)) return false;
        l.time = end;
        return true;
    }
    void noteSteady(int layer);
    const AnimatorTransition* pickTransition(int layer, double exitPoint) const;
    void enter(int layer, const AnimatorTransition& transition);
    // Sends the events of the layer's clip in [from, to] (from itself only
    // with includeFrom); false when the step must end.
    bool fireEvents(int layer, double from, double to, bool includeFrom) {
        const LayerState& l = layers_[static_cast<std::size_t>(layer)];
        if (l.eventState == l.state && (includeFrom ? from > l.eventsAfter : from >= l.eventsAfter) &&
            to < l.eventsNext)
            return true;
        return scanEvents(layer, from, to, includeFrom);
    }
    bool scanEvents(int layer, double from, double to, bool includeFrom);
    static double nextEventMoment(const AnimatorState& state, double after);
    bool conditionsHold(const AnimatorTransition& transition) const;
    bool quiet(const LayerState& l) const;
    void markQuiet(LayerState& l, const AnimatorState& state) const;
    double stateSpeed(const AnimatorState& state) const;
    // With `cull`, no transform track is applied.
    bool applyTracks(bool cull);
    // The tracks of the layer's current state at clip time `local`; false
    // when the step must end. With Skips, held transform tracks are skipped
    // (Binding::held).
    template <bool Skips>
    bool applyClip(const Scene& scene, const AnimatorState& state, float local, std::uint64_t epoch);
    // Its tracks other than position, rotation and scale only (noting
    // LayerState::flagsHeld when they are all flags).
    bool applyOtherTracks(const Scene& scene, LayerState& layer, const AnimatorState& state, float local,
                          std::uint64_t epoch);
    // Whether applying the tracks other than transforms would change nothing
    // now: every layer's are flags held at the values their targets have.
    // Only right after every layer stepped steadily (steadyBare holds).
    bool heldFlags() const;
    // heldFlags' check of the targets for one layer whose flags are known
    // held (flagsState) at its current time.
    bool flagsStillSet(const LayerState& l) const;
    // Notes LayerState::flagsFrom/flagsUntil for the flags just applied at
    // clip time `local`.
    static void noteFlagsWindow(LayerState& l, const AnimatorState& state, float local);
    // One track other than position, rotation and scale, its binding resolved.
    bool applyOther(const Scene& scene, const AnimationTrack& track, Binding& binding, float local,
                    std::uint64_t epoch);
    static void applyColor(const Binding& binding, Color color);
    static void applyFlag(const Binding& binding, GameObject& object, AnimatedProperty property, bool on);
    // Seconds into the current pass of the state's clip (exact: within the
    // first pass the time itself).
    static double passTime(const AnimatorState& state, double time) {
        const double len = state.length();
        if (!state.loop()) return std::min(time, len);
        if (time >= 0.0 && time < len) return time;
        return wrappedPassTime(time, len);
    }
    static double wrappedPassTime(double time, double len);
    void resolve(Binding& binding, const std::string& path);
    template <typename T>
    void setValue(T Value::*field, std::string_view name, AnimatorParameterType type, T value) {
        if (int i = parameter(name, type, false); i >= 0) write(values_[static_cast<std::size_t>(i)].*field, value);
    }
    // Only a real change makes the quiet-state records stale.
    template <typename T>
    void write(T& slot, T value) {
        if (slot != value) {
            ++valuesRevision_;
            disarm();
        }
        slot = value;
    }

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> retired_;  // replaced during a step
    bool advancing_ = false;
    std::vector<Value> values_;
    std::uint64_t valuesRevision_ = 1;  // bumped by every change of values_
    std::vector<LayerState> layers_;
    std::vector<Binding> bindings_;
    std::vector<EventRoute> routes_;  // per event slot of the controller
    float speed_ = 1.0f;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    std::uint64_t epoch_ = 0;            // bumped by every restart and disable
    int systemSlot_ = -1;                // index in the AnimationSystem while enabled
    AnimationSystem* system_ = nullptr;  // the one that holds it, while systemSlot_ >= 0
};

}  // namespace engine
