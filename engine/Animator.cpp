#include "engine/Animator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/Animatable.h"
#include "engine/AnimationSystem.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace engine {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Exit points a single step may stop at (a short looping clip under a long
// step); past this the rest of the step plays without exit checks.
constexpr int kMaxSegmentsPerStep = 64;

const std::string kNoState;

std::string_view typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// The first repetition of a looping exit point after `t`.
double nextRepeat(double base, double len, double t) {
    double k = std::floor((t - base) / len) + 1.0;
    double p = base + k * len;
    while (p <= t) p += len;
    return p;
}

// A transition whose exit point repeats on every loop (rather than being
// reached once and staying reached).
bool repeats(const AnimatorState& s, const AnimatorTransition& t) { return s.loop() && t.exitTime < 1.0f; }

}  // namespace

bool AnimatorStateInfo::isName(std::string_view fullName) const {
    if (fullName == name) return true;
    return fullName.size() == layerName.size() + 1 + name.size() && fullName.substr(0, layerName.size()) == layerName &&
           fullName[layerName.size()] == '.' && fullName.substr(layerName.size() + 1) == name;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { setController(std::move(controller)); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    if (controller && !controller->finalized()) {
        auto copy = std::make_shared<AnimatorController>(*controller);
        copy->finalize();
        controller = std::move(copy);
    }
    // Only the first replacement is the one being stepped.
    if (advancing_ && !retired_) retired_ = std::move(controller_);
    controller_ = std::move(controller);
    bindings_.clear();
    bindings_.resize(controller_ ? static_cast<std::size_t>(controller_->bindingCount()) : 0);
    routes_.assign(controller_ ? static_cast<std::size_t>(controller_->eventCount()) : 0, EventRoute{});
    restart();
}

void Animator::restart() {
    ++epoch_;
    disarm();
    if (!controller_) {
        values_.clear();
        layers_.clear();
        return;
    }
    // Sizes stay the same on a restart, so a reused object allocates nothing.
    ++valuesRevision_;
    values_.resize(controller_->parameters.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Trigger ? false : p.defaultBool};
    }
    layers_.resize(controller_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerState& l = layers_[i];
        l.state = controller_->layers[i].defaultStateIndex;
        l.time = 0.0;
        l.pendingStart = true;
        ++l.epoch;
        l.quietState = -1;
        l.eventState = -1;
        l.steadyState = -1;
        l.flagsState = -1;
    }
}

void Animator::rebind() {
    for (auto& b : bindings_) {
        b.resolved = false;
        b.object = {};
        b.held = {};
        b.colors.clear();
        b.colliders.clear();
    }
    restart();
}

void Animator::onEnable() {
    restart();
    scene().system<AnimationSystem>().add(*this);
}

void Animator::onDisable() {
    ++epoch_;
    disarm();
    if (auto* s = scene().findSystem<AnimationSystem>()) s->remove(*this);
}

// ---- parameters -----------------------------------------------------------

int Animator::parameter(std::string_view name, AnimatorParameterType type, bool forRead) const {
    int i = controller_ ? controller_->findParameter(name) : -1;
    if (i < 0) {
        engine().log().warn("Animator on '{}': no parameter '{}'", gameObject().name(), name);
        return -1;
    }
    auto actual = controller_->parameters[static_cast<std::size_t>(i)].type;
    bool fits =
        actual == type || (forRead && type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
    if (!fits) {
        engine().log().warn("Animator on '{}': parameter '{}' is a {}, not a {}", gameObject().name(), name,
                            typeName(actual), typeName(type));
        return -1;
    }
    return i;
}

bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->findParameter(name) >= 0;
}

bool Animator::hasParameter(std::string_view name, AnimatorParameterType type) const {
    int i = controller_ ? controller_->findParameter(name) : -1;
    return i >= 0 && controller_->parameters[static_cast<std::size_t>(i)].type == type;
}

void Animator::setBool(std::string_view name, bool value) {
    setValue(&Value::b, name, AnimatorParameterType::Bool, value);
}

bool Animator::getBool(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::setFloat(std::string_view name, float value) {
    setValue(&Value::f, name, AnimatorParameterType::Float, value);
}

float Animator::getFloat(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Float, true);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    setValue(&Value::i, name, AnimatorParameterType::Int, value);
}

int Animator::getInteger(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Int, true);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::setTrigger(std::string_view name) { setValue(&Value::b, name, AnimatorParameterType::Trigger, true); }

void Animator::resetTrigger(std::string_view name) { setValue(&Value::b, name, AnimatorParameterType::Trigger, false); }

int Animator::parameterId(std::string_view name, AnimatorParameterType type) const {
    const int i = controller_ ? controller_->findParameter(name) : -1;
    return i >= 0 && controller_->parameters[static_cast<std::size_t>(i)].type == type ? i : -1;
}

void Animator::rejectId(int id, AnimatorParameterType type) const {
    engine().log().warn("Animator on '{}': no {} parameter with id {}", gameObject().name(), typeName(type), id);
}

// ---- states ---------------------------------------------------------------

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    int s = controller_ ? controller_->findState(layer, state) : -1;
    if (s < 0) {
        engine().log().warn("Animator on '{}': no state '{}' on layer {}", gameObject().name(), state, layer);
        return;
    }
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& st = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)];
    l.state = s;
    l.time = std::max(0.0, static_cast<double>(normalizedTime) * st.length());
    l.pendingStart = true;
    ++l.epoch;
    disarm();
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorLayer& cl = controller_->layers[static_cast<std::size_t>(layer)];
    const AnimatorState& st = cl.states[static_cast<std::size_t>(l.state)];
    info.name = st.name;
    info.layerName = cl.name;
    info.length = st.length();
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(l.time / info.length) : 1.0f;
    info.speed = static_cast<float>(stateSpeed(st));
    info.loop = st.loop();
    return info;
}

const std::string& Animator::noStateName() { return kNoState; }

bool Animator::isInState(std::string_view fullName, int layer) const {
    return currentStateInfo(layer).isName(fullName);
}

double Animator::stateSpeed(const AnimatorState& st) const {
    double s = st.speed;
    if (st.speedParameterIndex >= 0) s *= values_[static_cast<std::size_t>(st.speedParameterIndex)].f;
    return s;
}

// ---- stepping -------------------------------------------------------------

void Animator::advanceFrom(std::size_t i, double step, bool unseen) {
    if (!controller_) return;
    disarm();  // what happens here may change anything its clock knew
    // Steady layers only move their time: no other code runs for them.
    const std::size_t n = layers_.size();
    const bool cull = unseen && cullingMode_ == AnimatorCullingMode::CullUpdateTransforms;
    // An event handler may replace the controller: setController then keeps
    // the old one alive until this step is over.
    advancing_ = true;
    struct Done {
        Animator& a;
        ~Done() {
            a.advancing_ = false;
            a.retired_.reset();
        }
    } done{*this};
    const std::uint64_t epoch = epoch_;
    for (; i < n; ++i) {
        if (!steadyStep(layers_[i], step) && stepLayer(static_cast<int>(i), step)) noteSteady(static_cast<int>(i));
        if (epoch_ != epoch || !isActiveAndEnabled()) return;
    }
    applyTracks(cull);
}

bool Animator::heldFlags() const {
    const std::size_t layerCount = layers_.size();
    for (std::size_t li = 0; li < layerCount; ++li) {
        const LayerState& l = layers_[li];
        if (l.steadyBare) continue;
        if (l.flagsState != l.state) return false;
        if (!(l.time >= l.flagsFrom && l.time < l.flagsUntil)) {
            const AnimatorState& st = controller_->layers[li].states[static_cast<std::size_t>(l.state)];
            if (!l.flagsHeld.holds(static_cast<float>(passTime(st, l.time)))) return false;
        }
        if (!flagsStillSet(l)) return false;
    }
    return true;
}

bool Animator::flagsStillSet(const LayerState& l) const {
    const Scene& sc = gameObject().scene();
    for (int k = 0; k < l.flagCheckCount; ++k) {
        const FlagCheck& f = l.flagChecks[static_cast<std::size_t>(k)];
        const GameObject* target = sc.resolve(f.object);
        if (!target) continue;  // applyOther leaves it too
        if ((f.collider ? f.collider->enabled() : target->activeSelf()) != f.on) return false;
    }
    return true;
}

void Animator::armClock(bool unseen) {
    // What advance would find on the next frames, from its records: every
    // layer (the only one) steady, and nothing to apply after moving its
    // time, or only held flags to check.
    if (systemSlot_ < 0) return;
    disarm();
    if (!controller_ || layers_.size() != 1) return;
    LayerState& l = layers_.front();
    if (l.steadyState != l.state || l.steadyRevision != valuesRevision_ || l.pendingStart) return;
    const AnimatorState& st = controller_->layers.front().states[static_cast<std::size_t>(l.state)];
    double until = l.steadyUntil;
    bool checks = false;
    if (st.clip) {
        if (!unseen || cullingMode_ != AnimatorCullingMode::CullUpdateTransforms) return;
        if (!l.steadyBare) {
            // Within the window heldFlags needs no clip time.
            if (l.flagsState != l.state || !(l.time >= l.flagsFrom)) return;
            until = std::min(until, l.flagsUntil);
            checks = true;
        }
    }
    if (!(l.time < until)) return;
    system_->arm(static_cast<std::size_t>(systemSlot_), {&l.time, speed_, l.steadySpeed, until, checks});
}

void Animator::noteSteady(int layer) {
    // What stepLayer would do from here on while its records hold: no
    // transition (quiet), no start events, and neither an exit point nor an
    // event moment before `steadyUntil` (both records look only forward from
    // a time at or before this one).
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& st =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
    l.steadyState = -1;
    if (l.pendingStart || !quiet(l) || l.eventState != l.state || !(l.time >= l.eventsAfter)) return;
    if (st.exitTimes && (l.quietRepeats || !(l.quietFrom <= l.time))) return;
    const double speed = stateSpeed(st);
    if (!(speed > 0.0)) return;
    l.steadyState = l.state;
    l.steadyRevision = valuesRevision_;
    l.steadySpeed = speed;
    l.steadyUntil = st.exitTimes ? std::min(l.quietUntil, l.eventsNext) : l.eventsNext;
    l.steadyBare = !st.clip || st.otherTracks.empty();
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
        const bool isFloat = c.parameterType == AnimatorParameterType::Float;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = isFloat ? v.f > c.threshold : static_cast<float>(v.i) > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = isFloat ? v.f < c.threshold : static_cast<float>(v.i) < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorTransition* Animator::pickTransition(int layer, double segmentStart) const {
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorLayer& cl = controller_->layers[static_cast<std::size_t>(layer)];
    for (const auto& t : cl.anyState) {
        if (t.destinationIndex == l.state && !t.canTransitionToSelf) continue;
        if (conditionsHold(t)) return &t;
    }
    const AnimatorState& st = cl.states[static_cast<std::size_t>(l.state)];
    const double len = st.length();
    for (const auto& t : st.transitions) {
        if (t.hasExitTime) {
            const double base = static_cast<double>(t.exitTime) * len;
            bool reached;
            if (repeats(st, t))
                // Only at the moment a pass crosses it (segmentStart < 0: no segment played).
                reached = segmentStart >= 0.0 && nextRepeat(base, len, segmentStart) <= l.time;
            else
                reached = l.time >= base;  // once reached, stays reached
            if (!reached) continue;
        }
        if (conditionsHold(t)) return &t;
    }
    return nullptr;
}

bool Animator::quiet(const LayerState& l) const {
    return l.quietState == l.state && l.quietRevision == valuesRevision_ && l.time < l.quietUntil;
}

void Animator::markQuiet(LayerState& l, const AnimatorState& st) const {
    // pickTransition(-1) reads the parameters, the state and, for one-off
    // exit points, whether `time` has reached them; repeating exit points
    // never count without a segment. Below the nearest one-off exit point
    // ahead nothing it reads can differ while the parameters stay as they are.
    double until = kNever;
    bool repeating = false;
    const double len = st.length();
    for (const auto& t : st.transitions) {
        if (!t.hasExitTime) continue;
        if (repeats(st, t)) {
            repeating = true;
            continue;
        }
        const double base = static_cast<double>(t.exitTime) * len;
        if (base > l.time) until = std::min(until, base);
    }
    l.quietState = l.state;
    l.quietRepeats = repeating;
    l.quietFrom = l.time;
    l.quietRevision = valuesRevision_;
    l.quietUntil = until;
}

void Animator::enter(int layer, const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        if (c.parameterType == AnimatorParameterType::Trigger) {
            bool& v = values_[static_cast<std::size_t>(c.parameterIndex)].b;
            if (v) ++valuesRevision_;
            v = false;
        }
    }
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& dest =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(t.destinationIndex)];
    l.state = t.destinationIndex;
    l.time = std::max(0.0, static_cast<double>(t.offset) * dest.length());
    l.pendingStart = true;
}

bool Animator::stepLayer(int layer, double dt) {
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorLayer& cl = controller_->layers[static_cast<std::size_t>(layer)];
    double remaining = dt;
    int transitions = 0;
    for (int segments = 0;; ++segments) {
        const AnimatorState& st = cl.states[static_cast<std::size_t>(l.state)];
        // A state left before any of it has played (its transition already
        // holds) does not send its start events.
        if (transitions < kMaxTransitionsPerStep && !quiet(l)) {
            if (const AnimatorTransition* t = pickTransition(layer, -1.0)) {
                enter(layer, *t);
                ++transitions;
                continue;
            }
            markQuiet(l, st);
        }
        if (l.pendingStart) {
            l.pendingStart = false;
            if (!fireEvents(layer, l.time, l.time, true)) return false;
        }
        const double speed = stateSpeed(st);
        if (remaining <= 0.0 || speed <= 0.0) return true;
        const double end = l.time + remaining * speed;
        // The nearest exit point ahead, where the pass must stop to decide.
        double exitAt = kNever;
        if (!st.exitTimes || transitions >= kMaxTransitionsPerStep || segments >= kMaxSegmentsPerStep) {
            // No exit point to stop at.
        } else if (l.quietState == l.state && !l.quietRepeats && l.quietFrom <= l.time && l.time < l.quietUntil) {
            exitAt = l.quietUntil;  // the loop below would find the same
        } else {
            const double len = st.length();
            for (const auto& t : st.transitions) {
                if (!t.hasExitTime) continue;
                const double base = static_cast<double>(t.exitTime) * len;
                double p = repeats(st, t) ? nextRepeat(base, len, l.time) : (base > l.time ? base : kNever);
                exitAt = std::min(exitAt, p);
            }
        }
        if (exitAt > end) {
            if (!fireEvents(layer, l.time, end, false)) return false;
            l.time = end;
            return true;
        }
        const double from = l.time;
        if (!fireEvents(layer, from, exitAt, false)) return false;
        remaining -= (exitAt - from) / speed;
        l.time = exitAt;
        if (const AnimatorTransition* t = pickTransition(layer, from)) {
            enter(layer, *t);
            ++transitions;
        }
    }
}

bool Animator::scanEvents(int layer, double from, double to, bool includeFrom) {
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& st =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
    if (!st.clip || st.clip->events().empty()) {
        l.eventState = l.state;
        l.eventsAfter = -kNever;
        l.eventsNext = kNever;
        return true;
    }
    const auto& events = st.clip->events();
    const std::uint64_t epoch = epoch_;
    const std::uint32_t layerEpoch = l.epoch;
    const double len = st.length();

    // Passes of a looping clip are numbered k; an event's moment is
    // k * len + time, computed the same way in every step, so half-open
    // windows (from, to] give each moment to exactly one step.
    long long k0 = 0, k1 = 0;
    if (st.loop()) {
        k0 = std::max(0LL, static_cast<long long>(std::floor(from / len)) - 1);
        k1 = static_cast<long long>(std::floor(to / len)) + 1;
    }
    const double first = static_cast<double>(events.front().time), last = static_cast<double>(events.back().time);
    EventRoute* const routes = routes_.data() + st.eventBase;
    for (long long k = k0; k <= k1; ++k) {
        const double offset = static_cast<double>(k) * len;
        // Most passes hold none of the window (the margins above are for rounding).
        if (offset + last < from || offset + first > to) continue;
        for (const auto& e : events) {
            const double at = offset + static_cast<double>(e.time);
            if (at < from || (at == from && !includeFrom)) continue;
            if (at > to) break;
            if (!send(routes[&e - events.data()], e))
                engine().log().warn("Animator on '{}': no component answers '{}' (clip '{}')", gameObject().name(),
                                    e.operation, st.clip->name());
            if (epoch_ != epoch || l.epoch != layerEpoch || !isActiveAndEnabled()) return false;
        }
    }
    l.eventState = l.state;
    l.eventsAfter = to;
    l.eventsNext = nextEventMoment(st, to);
    return true;
}

bool Animator::send(EventRoute& route, const AnimationEvent& e) {
    GameObject& o = gameObject();
    if (route.revision != o.answersRevision()) {
        route = {o.answersRevision(), -1, -1, false};
        const auto& components = o.components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            const int answer = components[i]->answerIndex(e.operation);
            if (answer < 0) continue;
            if (route.component >= 0) {
                route.many = true;
                break;
            }
            route.component = static_cast<int>(i);
            route.answer = answer;
        }
    }
    if (route.component < 0) return false;
    const std::size_t index = static_cast<std::size_t>(route.component);
    Component* c = o.components()[index].get();
    if (route.many || c->destroyed()) return o.sendEvent(e.operation, e.args);
    // The handler may replace the controller (and with it `route`).
    const std::uint64_t revision = route.revision;
    c->receiveEvent(route.answer, e.args);
    // It added components or answers: ask those after it, as sendEvent would.
    if (o.answersRevision() != revision) o.sendEvent(e.operation, e.args, index + 1);
    return true;
}

double Animator::nextEventMoment(const AnimatorState& st, double after) {
    // The moments as fireEvents computes them; each grows with the pass.
    if (!st.loop()) {
        // One pass: the events are in time order, the first one after is the nearest.
        for (const auto& e : st.clip->events())
            if (static_cast<double>(e.time) > after) return static_cast<double>(e.time);
        return kNever;
    }
    const double len = st.length();
    const long long k0 = std::max(0LL, static_cast<long long>(std::floor(after / len)) - 1);
    double next = kNever;
    for (const auto& e : st.clip->events()) {
        for (long long k = k0;; ++k) {
            const double at = static_cast<double>(k) * len + static_cast<double>(e.time);
            if (at > after) {
                next = std::min(next, at);
                break;
            }
        }
    }
    return next;
}

void Animator::resolve(Binding& b, const std::string& path) {
    b.resolved = true;
    GameObject* o = gameObject().find(path);
    if (!o) {
        engine().log().warn("Animator on '{}': no object at path '{}'", gameObject().name(), path);
        return;
    }
    b.object = o->handle();
    for (const auto& c : o->components()) {
        Component* comp = c.get();
        if (auto* target = dynamic_cast<ColorTarget*>(comp))
            b.colors.push_back({target, nullptr, nullptr});
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(comp))
            b.colors.push_back({nullptr, sprite, nullptr});
        else if (auto* label = dynamic_cast<TextLabel*>(comp))
            b.colors.push_back({nullptr, nullptr, label});
        if (dynamic_cast<Collider2D*>(comp) || dynamic_cast<ColliderTarget*>(comp)) b.colliders.push_back(comp);
    }
}

namespace {

// Exactly the same number (bit for bit, so 0 and -0 differ): writing it
// again would change nothing.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool same(Color a, Color b) { return same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b) && same(a.a, b.a); }

}  // namespace

double Animator::wrappedPassTime(double time, double len) {
    // fmod is exact (and slow for many passes); so is time - n * len with a
    // single rounding when n is the true number of whole passes, and it
    // lands outside [0, len) when it is not.
    const double r = std::fma(-std::floor(time / len), len, time);
    return r >= 0.0 && r < len ? r : std::fmod(time, len);
}

void Animator::applyColor(const Binding& b, Color color) {
    for (const auto& sink : b.colors) {
        if (sink.target) sink.target->setAnimatedColor(color);
        if (sink.sprite && !same(sink.sprite->color(), color)) sink.sprite->setColor(color);
        if (sink.label && !same(sink.label->color(), color)) sink.label->setColor(color);
    }
}

void Animator::applyFlag(const Binding& b, GameObject& o, AnimatedProperty property, bool on) {
    if (property == AnimatedProperty::Active) {
        if (o.activeSelf() != on) o.setActive(on);
        return;
    }
    for (auto* c : b.colliders)
        if (c->enabled() != on) c->setEnabled(on);
}

inline bool Animator::applyOther(const Scene& sc, const AnimationTrack& track, Binding& b, float local,
                                 std::uint64_t epoch) {
    GameObject* target = sc.resolve(b.object);
    if (!target) return true;
    const AnimationTrack::Value v = track.sample(local, b.cursor);
    if (track.property() == AnimatedProperty::Color) {
        applyColor(b, {v[0], v[1], v[2], v[3]});
        return true;
    }
    applyFlag(b, *target, track.property(), v[0] >= 0.5f);
    // Switching objects or colliders runs other code, which may have
    // switched this animator off or restarted it.
    return epoch_ == epoch && isActiveAndEnabled();
}

bool Animator::applyOtherTracks(const Scene& sc, LayerState& l, const AnimatorState& st, float local,
                                std::uint64_t epoch) {
    // The transform tracks are left as they stand; drawn again, the clip
    // poses them anew (a slot's cursor is only a hint, and its held span
    // skips only while the object's write count is the one it noted).
    const AnimationTrack* const tracks = st.clip->tracks().data();
    Binding* const bindings = bindings_.data() + st.trackBase;
    // The checks are written below: the old record no longer holds.
    l.flagsState = -1;
    constexpr float inf = std::numeric_limits<float>::infinity();
    AnimationTrack::Span held{-inf, inf};
    bool noted = true;  // flags only, and few enough to check
    int checks = 0;
    for (const int i : st.otherTracks) {
        Binding& b = bindings[i];
        const AnimationTrack& track = tracks[i];
        if (!b.resolved) resolve(b, track.path());
        if (track.property() == AnimatedProperty::Color) {
            noted = false;
            if (!applyOther(sc, track, b, local, epoch)) return false;
            continue;
        }
        GameObject* target = sc.resolve(b.object);
        if (!target) continue;  // stays gone: a handle never resolves again
        AnimationTrack::Span span;
        const bool on = track.sample<1>(local, b.cursor, span)[0] >= 0.5f;
        held = {std::max(held.from, span.from), std::min(held.until, span.until)};
        const auto check = [&](const Component* collider) {
            if (checks == static_cast<int>(l.flagChecks.size())) {
                noted = false;
                return;
            }
            l.flagChecks[static_cast<std::size_t>(checks++)] = {b.object, collider, on};
        };
        if (track.property() == AnimatedProperty::Active)
            check(nullptr);
        else
            for (const Component* c : b.colliders) check(c);
        applyFlag(b, *target, track.property(), on);
        // Switching objects or colliders runs other code, which may have
        // switched this animator off or restarted it.
        if (epoch_ != epoch || !isActiveAndEnabled()) return false;
    }
    l.flagsState = noted ? l.state : -1;
    l.flagsHeld = held;
    l.flagCheckCount = checks;
    noteFlagsWindow(l, st, local);
    return true;
}

void Animator::noteFlagsWindow(LayerState& l, const AnimatorState& st, float local) {
    // Within one pass the clip time moves with `time`; a one-off clip stays
    // at its end once there.
    constexpr double margin = 1e-4;  // seconds: far above any rounding of the clip time
    constexpr double inf = std::numeric_limits<double>::infinity();
    l.flagsFrom = l.time;
    l.flagsUntil = l.time;  // empty unless shown otherwise
    if (l.flagsState != l.state || !l.flagsHeld.holds(local)) return;
    const double at = passTime(st, l.time);
    const double len = st.length();
    double end = static_cast<double>(l.flagsHeld.until);
    if (st.loop())
        end = std::min(end, len);
    else if (static_cast<float>(len) < l.flagsHeld.until)
        end = inf;
    const double room = end - at - margin;
    if (room > 0.0) l.flagsUntil = l.time + room;
}

template <bool Skips>
[[gnu::always_inline]] inline bool Animator::applyClip(const Scene& sc, const AnimatorState& st, float local,
                                                       std::uint64_t epoch) {
    const AnimationTrack* const tracks = st.clip->tracks().data();
    const std::size_t count = st.clip->tracks().size();
    Binding* const bindings = bindings_.data() + st.trackBase;
    // A run: consecutive transform tracks on one object. Only transform
    // setters run within it, so the object stays, and its write count moves
    // only by the run's own writes. With skips, its first slot notes the
    // count at the end: until something else writes, the object holds what
    // the run left. (A clip's runs are the same every time: its slots keep
    // their objects.)
    Binding* run = nullptr;
    GameObject* o = nullptr;
    [[maybe_unused]] std::uint64_t runStart = 0;
    [[maybe_unused]] unsigned written = 0;  // bits of the properties set so far in the run
    const auto endRun = [&] {
        if constexpr (Skips)
            if (run && o) run->writesSeen = o->localWrites();
        run = nullptr;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const AnimationTrack& track = tracks[i];
        Binding& b = bindings[i];
        if (!b.resolved) resolve(b, track.path());
        const AnimatedProperty property = track.property();
        if (AnimationTrack::isTransform(property)) {
            if (!run || !(b.object == run->object)) {
                endRun();
                run = &b;
                o = sc.resolve(b.object);
                if constexpr (Skips) {
                    if (o) runStart = o->localWrites();
                    written = 0;
                }
            }
            if (!o) continue;
            AnimationTrack::Span unused;
            AnimationTrack::Span& held = Skips ? b.held : unused;
            if constexpr (Skips) {
                // Skipped only where writing again would change nothing: the
                // value is the one last written, nothing else wrote the
                // object since, and no earlier track of the run set the same
                // property to something else this frame.
                const unsigned bit = 1u << static_cast<unsigned>(property);
                if (held.holds(local) && run->writesSeen == runStart && !(written & bit)) continue;
                written |= bit;
            }
            // The transform setters ignore a value the object already has
            // (game code may have moved it since the last frame: the value it
            // has now is what counts).
            if (property == AnimatedProperty::Rotation) {
                o->setLocalRotation(track.sample<1>(local, b.cursor, held)[0]);
            } else {
                const AnimationTrack::Value v = track.sample<3>(local, b.cursor, held);
                if (property == AnimatedProperty::Position)
                    o->setLocalPosition({v[0], v[1], v[2]});
                else
                    o->setLocalScale({v[0], v[1], v[2]});
            }
            continue;
        }
        endRun();
        if (!applyOther(sc, track, b, local, epoch)) return false;
    }
    endRun();
    return true;
}

bool Animator::applyTracks(bool cull) {
    const std::uint64_t epoch = epoch_;
    const Scene& sc = gameObject().scene();
    const std::size_t layerCount = layers_.size();
    for (std::size_t li = 0; li < layerCount; ++li) {
        LayerState& l = layers_[li];
        const AnimatorState& st = controller_->layers[li].states[static_cast<std::size_t>(l.state)];
        if (!st.clip || (cull && st.otherTracks.empty())) continue;
        const float local = static_cast<float>(passTime(st, l.time));
        // Keeping what a skip needs costs every track of the clip: only
        // clips with tracks that can hold still pay it.
        const bool ok = cull             ? applyOtherTracks(sc, l, st, local, epoch)
                        : st.stillTracks ? applyClip<true>(sc, st, local, epoch)
                                         : applyClip<false>(sc, st, local, epoch);
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine
