#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class ColorTarget;
class SpriteRenderer;
class TextLabel;

// A snapshot of the state a layer is in.
struct AnimatorStateInfo {
    std::string_view name;       // the state's full name
    std::string_view layerName;
    float normalizedTime = 0.0f;  // 0 at the start, 1 at the end of one pass; counts on when looping
    float length = 0.0f;          // seconds of one pass
    float speed = 1.0f;           // effective playback speed (state speed x multiplier)
    bool loop = false;

    // True for the state's name and for "<layer name>.<state name>".
    bool isName(std::string_view fullName) const;
};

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

    // Jumps to a state (by name or "<layer>.<name>") at a normalised time;
    // events at exactly that time fire on the next step. An unknown state is
    // logged and ignored.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);

    AnimatorStateInfo currentStateInfo(int layer = 0) const;
    // The full name of the current state ("" without a controller).
    const std::string& currentStateName(int layer = 0) const;
    bool isInState(std::string_view fullName, int layer = 0) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Looks the tracks' target objects up again and restarts from the
    // default states with default parameters.
    void rebind();

    // Multiplies every state's speed (1 = normal).
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // One frame: `dt` seconds of the engine clock.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = 0;
        double time = 0.0;         // seconds into the state, counting on over loops
        bool pendingStart = true;  // events at exactly `time` still to fire
        std::uint32_t epoch = 0;   // bumped by play()
        // Known: no transition out of `quietState` holds (pickTransition
        // without a segment gives none) while the parameters are at
        // `quietRevision` and `time` stays below `quietUntil`, the first
        // one-off exit point ahead. A parameter change (valuesRevision_), a
        // state change or reaching that exit point makes it stale.
        std::uint64_t quietRevision = 0;
        int quietState = -1;
        double quietUntil = 0.0;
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
        std::vector<ColorSink> colors;
        std::vector<Component*> colliders;
    };

    void restart();
    int parameter(std::string_view name, AnimatorParameterType type, bool forRead) const;
    bool stepLayer(int layer, double dt);
    const AnimatorTransition* pickTransition(int layer, double exitPoint) const;
    void enter(int layer, const AnimatorTransition& transition);
    bool fireEvents(int layer, double from, double to, bool includeFrom);
    bool conditionsHold(const AnimatorTransition& transition) const;
    bool quiet(const LayerState& l) const;
    void markQuiet(LayerState& l, const AnimatorState& state) const;
    double stateSpeed(const AnimatorState& state) const;
    bool applyTracks();
    void resolve(Binding& binding, const std::string& path);
    template <typename T>
    void setValue(T Value::*field, std::string_view name, AnimatorParameterType type, T value);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> retired_;  // replaced during a step
    bool advancing_ = false;
    std::vector<Value> values_;
    std::uint64_t valuesRevision_ = 1;  // bumped by every change of values_
    std::vector<LayerState> layers_;
    std::vector<Binding> bindings_;
    float speed_ = 1.0f;
    std::uint64_t epoch_ = 0;  // bumped by every restart and disable
    int systemSlot_ = -1;      // index in the AnimationSystem while enabled
};

}  // namespace engine
