#include <cmath>
#include <string>
#include <vector>

#include "engine/AnimationTestSupport.h"
#include "engine/CircleCollider2D.h"
#include "engine/PlatformBackend.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

using animtest::AnimatorTest;
using engine::AnimationSystem;
using engine::Animator;

namespace {

// The contract of a fighting unit's controller: wait / forward by
// "isForward", attack and damage on triggers and back at the clip's end,
// destroy from any state.
constexpr const char* kUnit = R"({
  "parameters": [{"name": "isForward", "type": "bool"}, {"name": "isDestroy", "type": "bool"},
                 {"name": "doAttack", "type": "trigger"}, {"name": "doDamage", "type": "trigger"},
                 {"name": "moveSpeed", "type": "float", "default": 1},
                 {"name": "attackCycle", "type": "float", "default": 1}],
  "defaultState": "u@wait",
  "states": [
    {"name": "u@forward", "speedParameter": "moveSpeed",
     "clip": {"length": 0.8, "loop": true, "events": [{"time": 0.4, "operation": "PlayForwardSE"}]},
     "transitions": [{"to": "u@wait", "conditions": [{"parameter": "isForward", "mode": "ifNot"}]},
                     {"to": "u@attack", "conditions": [{"parameter": "doAttack"}]},
                     {"to": "u@damage", "conditions": [{"parameter": "doDamage"}]}]},
    {"name": "u@wait",
     "clip": {"length": 1, "loop": true, "events": [{"time": 0, "operation": "WaitLoop"}]},
     "transitions": [{"to": "u@forward", "conditions": [{"parameter": "isForward"}]},
                     {"to": "u@attack", "conditions": [{"parameter": "doAttack"}]},
                     {"to": "u@damage", "conditions": [{"parameter": "doDamage"}]}]},
    {"name": "u@attack", "speedParameter": "attackCycle",
     "clip": {"length": 0.5, "events": [{"time": 0.2, "operation": "SetAttackRound", "int": 1},
                                        {"time": 0.5, "operation": "OnCompleteAttack"}]},
     "transitions": [{"to": "u@forward", "exitTime": 1, "conditions": [{"parameter": "isForward"}]},
                     {"to": "u@wait", "exitTime": 1, "conditions": [{"parameter": "isForward", "mode": "ifNot"}]}]},
    {"name": "u@damage",
     "clip": {"length": 0.3, "events": [{"time": 0, "operation": "DamageTween", "float": 0.3}]},
     "transitions": [{"to": "u@forward", "exitTime": 1, "conditions": [{"parameter": "isForward"}]},
                     {"to": "u@wait", "exitTime": 1, "conditions": [{"parameter": "isForward", "mode": "ifNot"}]}]},
    {"name": "u@destroy",
     "clip": {"length": 0.6, "events": [{"time": 0, "operation": "DestroyTween"},
                                        {"time": 0.6, "operation": "Destroyed"},
                                        {"time": 0.6, "operation": "AfterDestroyed"}]}}
  ],
  "anyState": [{"to": "u@destroy", "conditions": [{"parameter": "isDestroy"}]}]
})";

constexpr const char* kLevelUp = R"({
  "states": [{"name": "SummonPointString@idle"},
             {"name": "SummonPointString@levelup", "clip": {"length": 1, "events": [
                {"time": 0.25, "operation": "A"}, {"time": 0.5, "operation": "B"}, {"time": 0.75, "operation": "C"}]}}]
})";
const std::initializer_list<const char*> kUnitOps = {"PlayForwardSE",    "WaitLoop",      "SetAttackRound",
                                                     "OnCompleteAttack", "DamageTween",   "DestroyTween",
                                                     "Destroyed",        "AfterDestroyed"};

constexpr float kFrame = 1.0f / 30.0f;

// ---- events ---------------------------------------------------------------

struct StepCase {
    float dt;
    int steps;
};

class LoopEvents : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LoopEvents, EachEventOncePerPassWhateverTheStep) {
    make(R"({"states": [{"name": "spin", "clip": {"length": 1, "loop": true, "events": [
            {"time": 1, "operation": "End"}, {"time": 0, "operation": "Start"}, {"time": 0.5, "operation": "Mid"}]}}]})",
         {"Start", "Mid", "End"});
    step(GetParam().dt, GetParam().steps);  // 3.2 s in all
    std::vector<std::string> expected = {"Start", "Mid", "End", "Start", "Mid", "End", "Start", "Mid", "End", "Start"};
    EXPECT_EQ(recorder_->names(), expected);
    EXPECT_NEAR(animator_->currentStateInfo().normalizedTime, 3.2f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Steps, LoopEvents,
                         ::testing::Values(StepCase{0.1f, 32}, StepCase{0.4f, 8}, StepCase{0.8f, 4}, StepCase{1.6f, 2},
                                           StepCase{3.2f, 1}));

class EndEvents : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(EndEvents, StartAndEndOfAOneShotClipFireOnce) {
    make(kUnit, kUnitOps);
    animator_->setBool("isDestroy", true);
    step(GetParam().dt, GetParam().steps);
    step(kFrame, 10);  // the clip holds its end; nothing more fires
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{"DestroyTween", "Destroyed", "AfterDestroyed"}));
    EXPECT_EQ(animator_->currentStateName(), "u@destroy");
}

INSTANTIATE_TEST_SUITE_P(Steps, EndEvents,
                         ::testing::Values(StepCase{kFrame, 30}, StepCase{0.6f, 1}, StepCase{5.0f, 1}));

TEST_F(AnimatorTest, EventCarriesItsArgument) {
    make(kUnit, kUnitOps);
    animator_->setTrigger("doAttack");
    step(0.3f);
    animator_->setTrigger("doDamage");
    step(0.3f);
    ASSERT_EQ(recorder_->count("SetAttackRound"), 1);
    ASSERT_EQ(recorder_->count("DamageTween"), 1);
    for (const auto& c : recorder_->calls) {
        if (c.operation == "SetAttackRound") {
            EXPECT_EQ(c.args.intValue, 1);
        }
        if (c.operation == "DamageTween") {
            EXPECT_FLOAT_EQ(c.args.floatValue, 0.3f);
        }
    }
}

TEST_F(AnimatorTest, UnansweredEventIsLogged) {
    make(R"({"states": [{"name": "s", "clip": {"length": 1, "events": [{"time": 0, "operation": "Nobody"}]}}]})");
    step(kFrame);
    EXPECT_TRUE(engine_.log().contains("no component answers 'Nobody'"));
}

// Who answers an event is looked up once, but a component added later, an
// answer given later or replaced, and a component a handler adds while the
// event is being sent are all asked, in the order of the object's components.
TEST_F(AnimatorTest, EventsReachAnswersGivenOrAddedLater) {
    make(
        R"({"states": [{"name": "s", "clip": {"length": 0.25, "loop": true, "events": [{"time": 0, "operation": "Beat"}]}}]})",
        {"Beat"});
    const auto passes = [&](int n) { step(0.25f, n); };
    step(kFrame);
    EXPECT_EQ(recorder_->count("Beat"), 1);

    auto& later = object_->addComponent<animtest::Recorder>();  // nothing yet
    passes(1);
    EXPECT_EQ(recorder_->count("Beat"), 2);
    struct Eager : engine::Component {  // answers before it is on any object
        int beats = 0;
        Eager() {
            answer("Beat", [this](const engine::EventArgs&) { ++beats; });
        }
    };
    auto& eager = object_->addComponent<Eager>();
    passes(1);
    EXPECT_EQ(recorder_->count("Beat"), 3);
    EXPECT_EQ(eager.beats, 1);
    later.listen({"Beat"});  // an answer given later
    passes(1);
    EXPECT_EQ(recorder_->count("Beat"), 4);
    EXPECT_EQ(later.count("Beat"), 1);

    std::vector<std::string> order;
    recorder_->answer("Beat", [&](const engine::EventArgs&) {  // replaced, and adds an answering component
        order.push_back("first");
        if (order.size() == 1) {
            auto& added = object_->addComponent<animtest::Recorder>();
            added.answer("Beat", [&](const engine::EventArgs&) { order.push_back("added"); });
        }
    });
    later.answer("Beat", [&](const engine::EventArgs&) { order.push_back("later"); });
    passes(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "later", "added"}));
    passes(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "later", "added", "first", "later", "added"}));
    EXPECT_EQ(recorder_->count("Beat"), 4);  // its first handler is gone
    EXPECT_EQ(eager.beats, 4);
}

// ---- triggers and transitions ---------------------------------------------

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    make(kUnit, kUnitOps);
    animator_->setTrigger("doAttack");
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "u@attack");
    EXPECT_FALSE(animator_->getBool("doAttack"));
    step(kFrame, 60);  // two seconds: one attack, then back to wait for good
    EXPECT_EQ(recorder_->count("SetAttackRound"), 1);
    EXPECT_EQ(recorder_->count("OnCompleteAttack"), 1);
    EXPECT_EQ(animator_->currentStateName(), "u@wait");
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatTestsIt) {
    make(kUnit, kUnitOps);
    animator_->setTrigger("doAttack");
    step(0.1f);
    animator_->setTrigger("doDamage");  // the attack state has no damage transition
    step(0.1f);
    EXPECT_EQ(animator_->currentStateName(), "u@attack");
    EXPECT_TRUE(animator_->getBool("doDamage"));
    step(0.35f);  // attack ends at 0.5 s, wait takes the trigger at once
    EXPECT_EQ(animator_->currentStateName(), "u@damage");
    EXPECT_FALSE(animator_->getBool("doDamage"));
    step(kFrame, 30);
    EXPECT_EQ(recorder_->count("DamageTween"), 1);
    EXPECT_EQ(animator_->currentStateName(), "u@wait");
}

struct ExitCase {
    bool isForward;
    const char* after;
};

class ExitTime : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTime, AttackReturnsByIsForwardAtItsEnd) {
    make(kUnit, kUnitOps);
    animator_->setTrigger("doAttack");
    animator_->setBool("isForward", GetParam().isForward);
    step(kFrame);
    step(kFrame, 13);  // 14 frames: 0.467 s of a 0.5 s clip
    EXPECT_EQ(animator_->currentStateName(), "u@attack");
    step(kFrame);  // past 0.5 s
    EXPECT_EQ(animator_->currentStateName(), GetParam().after);
    EXPECT_EQ(recorder_->count("OnCompleteAttack"), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, ExitTime, ::testing::Values(ExitCase{false, "u@wait"}, ExitCase{true, "u@forward"}));

TEST_F(AnimatorTest, EventAtTheClipEndDecidesTheExit) {
    make(kUnit, kUnitOps);
    // As a rushing unit does: its end-of-attack handler asks to walk on.
    recorder_->answer("OnCompleteAttack", [this](const engine::EventArgs&) { animator_->setBool("isForward", true); });
    animator_->setTrigger("doAttack");
    step(1.0f);
    EXPECT_EQ(animator_->currentStateName(), "u@forward");
}

TEST_F(AnimatorTest, BigStepCarriesThroughTransitions) {
    make(kUnit, kUnitOps);
    step(kFrame);
    recorder_->calls.clear();
    animator_->setTrigger("doAttack");
    step(1.0f);  // the 0.5 s attack, then half of the 1 s wait loop
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{"SetAttackRound", "OnCompleteAttack", "WaitLoop"}));
    auto info = animator_->currentStateInfo();
    EXPECT_EQ(info.name, "u@wait");
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    make(kUnit, kUnitOps);
    animator_->setBool("isForward", true);
    step(kFrame, 5);
    animator_->setBool("isDestroy", true);  // stays true for good
    step(kFrame, 60);
    EXPECT_EQ(recorder_->count("DestroyTween"), 1);
    EXPECT_EQ(recorder_->count("Destroyed"), 1);
    EXPECT_EQ(animator_->currentStateName(), "u@destroy");
}

TEST_F(AnimatorTest, RepeatingExitTimeOnALoopingState) {
    make(R"({"parameters": [{"name": "go", "type": "bool"}],
             "states": [{"name": "idle", "clip": {"length": 1, "loop": true},
                         "transitions": [{"to": "next", "exitTime": 0.5, "conditions": [{"parameter": "go"}]}]},
                        {"name": "next", "clip": {"length": 1, "events": [{"time": 0, "operation": "Next"}]}}]})",
         {"Next"});
    step(0.7f);  // crossed 0.5 with "go" false: stays
    animator_->setBool("go", true);
    step(0.7f);  // reaches 1.4, past the exit point 1.5? no: stays
    EXPECT_EQ(animator_->currentStateName(), "idle");
    step(0.2f);  // crosses 1.5
    EXPECT_EQ(animator_->currentStateName(), "next");
    EXPECT_NEAR(animator_->currentStateInfo().normalizedTime, 0.1f, 1e-4f);
    EXPECT_EQ(recorder_->count("Next"), 1);
}

TEST_F(AnimatorTest, ConditionsOnNumbers) {
    make(R"({"parameters": [{"name": "f", "type": "float"}, {"name": "n", "type": "int", "default": 2}],
             "states": [{"name": "a", "transitions": [{"to": "b", "conditions": [
                            {"parameter": "f", "mode": "greater", "threshold": 0.5},
                            {"parameter": "n", "mode": "equals", "threshold": 3}]}]},
                        {"name": "b", "transitions": [{"to": "a", "conditions": [
                            {"parameter": "f", "mode": "less", "threshold": 0.5},
                            {"parameter": "n", "mode": "notEqual", "threshold": 3}]}]}]})");
    EXPECT_EQ(animator_->getInteger("n"), 2);
    animator_->setFloat("f", 0.6f);
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "a");  // n is not 3 yet
    animator_->setInteger("n", 3);
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "b");
    animator_->setFloat("f", 0.1f);
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "b");  // n still 3
    animator_->setInteger("n", 4);
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "a");
}

// Frames in which nothing changes are not checked again: a parameter set
// after many of them, of any kind, still takes its transition on the next step.
struct ChangeCase {
    const char* name;
    void (*change)(Animator&);
    const char* destination;
};

class ParameterChange : public AnimatorTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ParameterChange, AfterQuietFramesTakesTheTransition) {
    make(R"({"parameters": [{"name": "b", "type": "bool"}, {"name": "t", "type": "trigger"},
                            {"name": "f", "type": "float"}, {"name": "i", "type": "int"}],
             "states": [{"name": "idle", "clip": {"length": 1, "loop": true}, "transitions": [
                            {"to": "viaB", "conditions": [{"parameter": "b"}]},
                            {"to": "viaT", "conditions": [{"parameter": "t"}]},
                            {"to": "viaF", "conditions": [{"parameter": "f", "mode": "greater", "threshold": 0.5}]},
                            {"to": "viaI", "conditions": [{"parameter": "i", "mode": "equals", "threshold": 3}]}]},
                        {"name": "viaB"}, {"name": "viaT"}, {"name": "viaF"}, {"name": "viaI"}]})");
    step(kFrame, 40);
    // Writes that change nothing keep it where it is.
    animator_->setBool("b", false);
    animator_->setFloat("f", 0.0f);
    animator_->setInteger("i", 0);
    animator_->resetTrigger("t");
    step(kFrame, 5);
    EXPECT_EQ(animator_->currentStateName(), "idle");
    GetParam().change(*animator_);
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), GetParam().destination);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ParameterChange,
                         ::testing::Values(ChangeCase{"bool", [](Animator& a) { a.setBool("b", true); }, "viaB"},
                                           ChangeCase{"trigger", [](Animator& a) { a.setTrigger("t"); }, "viaT"},
                                           ChangeCase{"float", [](Animator& a) { a.setFloat("f", 0.75f); }, "viaF"},
                                           ChangeCase{"int", [](Animator& a) { a.setInteger("i", 3); }, "viaI"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ExitPointIsFoundAgainAfterAJumpBackInTheSameState) {
    make(kUnit, kUnitOps);
    animator_->setTrigger("doAttack");
    step(0.1f, 3);  // 0.3 s of the 0.5 s attack, quiet since the trigger
    EXPECT_EQ(animator_->currentStateName(), "u@attack");
    animator_->play("u@attack", 0, 0.0f);
    step(0.1f, 4);  // 0.4 s: before the end again
    EXPECT_EQ(animator_->currentStateName(), "u@attack");
    step(0.1f);  // the end: back to waiting
    EXPECT_EQ(animator_->currentStateName(), "u@wait");
    EXPECT_EQ(recorder_->count("SetAttackRound"), 2);
    EXPECT_EQ(recorder_->count("OnCompleteAttack"), 1);
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsLoggedAndIgnored) {
    make(kUnit);
    animator_->setFloat("isForward", 2.0f);
    EXPECT_TRUE(engine_.log().contains("parameter 'isForward' is a bool, not a float"));
    animator_->setBool("nothing", true);
    EXPECT_TRUE(engine_.log().contains("no parameter 'nothing'"));
    EXPECT_FALSE(animator_->getBool("isForward"));
    EXPECT_TRUE(animator_->hasParameter("moveSpeed", engine::AnimatorParameterType::Float));
    EXPECT_FALSE(animator_->hasParameter("moveSpeed", engine::AnimatorParameterType::Int));
    EXPECT_FALSE(animator_->hasParameter("nothing"));
}

TEST_F(AnimatorTest, ParameterIdsSetWhatTheNamesSet) {
    make(kUnit);
    using Type = engine::AnimatorParameterType;
    const int forward = animator_->parameterId("isForward", Type::Bool);
    const int attack = animator_->parameterId("doAttack", Type::Trigger);
    const int speed = animator_->parameterId("moveSpeed", Type::Float);
    ASSERT_GE(forward, 0);
    ASSERT_GE(attack, 0);
    ASSERT_GE(speed, 0);
    EXPECT_EQ(animator_->parameterId("isForward", Type::Float), -1);  // exactly the type asked
    EXPECT_EQ(animator_->parameterId("nothing", Type::Bool), -1);
    EXPECT_FALSE(engine_.log().contains("nothing"));  // asking is not an error

    EXPECT_FLOAT_EQ(animator_->getFloat(speed), 1.0f);
    animator_->setFloat(speed, 0.5f);
    EXPECT_FLOAT_EQ(animator_->getFloat("moveSpeed"), 0.5f);
    animator_->setBool(forward, true);
    EXPECT_TRUE(animator_->getBool("isForward"));
    EXPECT_TRUE(animator_->getBool(forward));
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "u@forward");
    animator_->setTrigger(attack);
    EXPECT_TRUE(animator_->getBool(attack));  // a set trigger reads as true
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "u@attack");
    EXPECT_FALSE(animator_->getBool(attack));  // consumed

    // An id of another type or out of range is logged and ignored.
    animator_->setBool(speed, true);
    EXPECT_TRUE(engine_.log().contains("no bool parameter with id"));
    animator_->setFloat(99, 2.0f);
    EXPECT_TRUE(engine_.log().contains("no float parameter with id 99"));
    EXPECT_FLOAT_EQ(animator_->getFloat(-1), 0.0f);
    EXPECT_FLOAT_EQ(animator_->getFloat("moveSpeed"), 0.5f);
}

// Writing the value a parameter has keeps the state records (and so the
// state) as they are, by id as by name; a real change takes the transition.
TEST_F(AnimatorTest, UnchangedValueByIdKeepsTheLayerQuiet) {
    make(kUnit);
    const int forward = animator_->parameterId("isForward", engine::AnimatorParameterType::Bool);
    step(kFrame, 10);
    for (int i = 0; i < 5; ++i) {
        animator_->setBool(forward, false);
        step(kFrame);
        EXPECT_EQ(animator_->currentStateName(), "u@wait");
    }
    animator_->setBool(forward, true);
    step(kFrame);
    EXPECT_EQ(animator_->currentStateName(), "u@forward");
}

// ---- speed ----------------------------------------------------------------

struct SpeedCase {
    float multiplier;
    float normalizedAfter;  // after 0.15 s of a 0.5 s clip
    int roundsFired;        // the event at 0.2 s of clip time
};

class SpeedMultiplier : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedMultiplier, FloatParameterScalesTheStatePlayback) {
    make(kUnit, kUnitOps);
    animator_->setFloat("attackCycle", GetParam().multiplier);
    animator_->setTrigger("doAttack");
    step(0.0f);
    ASSERT_EQ(animator_->currentStateName(), "u@attack");
    step(0.15f);
    EXPECT_NEAR(animator_->currentStateInfo().normalizedTime, GetParam().normalizedAfter, 1e-5f);
    EXPECT_NEAR(animator_->currentStateInfo().speed, GetParam().multiplier, 1e-6f);
    EXPECT_EQ(recorder_->count("SetAttackRound"), GetParam().roundsFired);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, SpeedMultiplier,
                         ::testing::Values(SpeedCase{1.0f, 0.3f, 0}, SpeedCase{2.0f, 0.6f, 1},
                                           SpeedCase{0.5f, 0.15f, 0}, SpeedCase{0.0f, 0.0f, 0}));

TEST_F(AnimatorTest, AnimatorSpeedScalesEveryState) {
    make(kUnit, kUnitOps);
    animator_->setSpeed(2.0f);
    step(0.25f);
    EXPECT_NEAR(animator_->currentStateInfo().normalizedTime, 0.5f, 1e-5f);
}

// ---- play, restart, rebind ------------------------------------------------

TEST_F(AnimatorTest, PlayJumpsToANormalisedTime) {
    make(kLevelUp, {"A", "B", "C"});
    step(kFrame);
    animator_->play("SummonPointString@levelup", 0, 0.5f);
    EXPECT_TRUE(animator_->isInState("SummonPointString@levelup"));
    EXPECT_NEAR(animator_->currentStateInfo().normalizedTime, 0.5f, 1e-6f);
    step(0.0f);
    EXPECT_EQ(recorder_->names(), std::vector<std::string>{"B"});  // exactly at the start time, nothing before
    step(0.3f);
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(AnimatorTest, PlayFromTheStartReplaysAPlayingState) {
    make(kLevelUp, {"A", "B", "C"});
    animator_->play("Base Layer.SummonPointString@levelup");
    step(0.6f);
    animator_->play("SummonPointString@levelup", 0, 0.0f);
    step(0.6f);
    EXPECT_EQ(recorder_->names(), (std::vector<std::string>{"A", "B", "A", "B"}));
    auto info = animator_->currentStateInfo();
    EXPECT_TRUE(info.isName("Base Layer.SummonPointString@levelup"));
    EXPECT_TRUE(info.isName("SummonPointString@levelup"));
    EXPECT_FALSE(info.isName("Base Layer.SummonPointString@idle"));
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateIsLoggedAndIgnored) {
    make(kLevelUp);
    animator_->play("nope");
    EXPECT_TRUE(engine_.log().contains("no state 'nope' on layer 0"));
    EXPECT_EQ(animator_->currentStateName(), "SummonPointString@idle");
}

enum class SwitchOff { Object, Component, Parent };

class Restart : public AnimatorTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(Restart, SwitchingOnRestartsFromTheDefaultStateWithDefaults) {
    auto& parent = scene().createObject("field");
    make(kUnit, kUnitOps);
    object_->setParent(&parent);
    animator_->setBool("isForward", true);
    animator_->setFloat("moveSpeed", 3.0f);
    step(kFrame, 3);
    animator_->setBool("isDestroy", true);
    step(kFrame);
    ASSERT_EQ(animator_->currentStateName(), "u@destroy");
    auto toggle = [&](bool on) {
        switch (GetParam()) {
            case SwitchOff::Object:
                object_->setActive(on);
                break;
            case SwitchOff::Component:
                animator_->setEnabled(on);
                break;
            case SwitchOff::Parent:
                parent.setActive(on);
                break;
        }
    };
    toggle(false);
    step(1.0f);  // a switched-off animator does not move
    EXPECT_EQ(recorder_->count("Destroyed"), 0);
    toggle(true);
    EXPECT_EQ(animator_->currentStateName(), "u@wait");
    EXPECT_FALSE(animator_->getBool("isDestroy"));
    EXPECT_FALSE(animator_->getBool("isForward"));
    EXPECT_FLOAT_EQ(animator_->getFloat("moveSpeed"), 1.0f);
    EXPECT_FLOAT_EQ(animator_->currentStateInfo().normalizedTime, 0.0f);
    step(kFrame);
    // Left for forward at once the first time; played from its start now.
    EXPECT_EQ(recorder_->count("WaitLoop"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, Restart, ::testing::Values(SwitchOff::Object, SwitchOff::Component, SwitchOff::Parent));

TEST_F(AnimatorTest, EventThatSwitchesTheObjectOffEndsTheStep) {
    make(kUnit, kUnitOps);
    recorder_->answer("Destroyed", [this](const engine::EventArgs&) { object_->setActive(false); });
    animator_->setBool("isDestroy", true);
    step(5.0f);
    EXPECT_EQ(recorder_->count("DestroyTween"), 1);
    EXPECT_EQ(recorder_->count("AfterDestroyed"), 0);  // same moment, but the object left
    EXPECT_EQ(scene().system<AnimationSystem>().count(), 0u);
    object_->setActive(true);  // reused from the pool
    EXPECT_EQ(scene().system<AnimationSystem>().count(), 1u);
    EXPECT_EQ(animator_->currentStateName(), "u@wait");
}

TEST_F(AnimatorTest, EventThatReplacesTheControllerEndsTheStepSafely) {
    make(kUnit, kUnitOps);
    auto& second = object_->addComponent<animtest::Recorder>();  // answers the same event afterwards
    second.listen({"SetAttackRound"});
    recorder_->answer("SetAttackRound", [this](const engine::EventArgs&) {
        animator_->setController(controller(kLevelUp));  // the only owner of the old one goes
        animator_->setController(controller(kLevelUp));
    });
    animator_->setTrigger("doAttack");
    step(1.0f);
    EXPECT_EQ(recorder_->count("OnCompleteAttack"), 0);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(second.calls[0].args.intValue, 1);
    EXPECT_EQ(animator_->currentStateName(), "SummonPointString@idle");
    step(kFrame);
}

TEST_F(AnimatorTest, StepsInTheFramesAnimationPhase) {
    make(kUnit, kUnitOps);
    animator_->setTrigger("doAttack");
    frames(6);  // 0.2 s at 30 frames per second: the round event is exactly due
    EXPECT_EQ(recorder_->count("SetAttackRound"), 1);
    scene().destroy(*object_);
    frames(2);
    EXPECT_EQ(scene().system<AnimationSystem>().count(), 0u);
}

// ---- tracks ---------------------------------------------------------------

class Tint : public engine::Component, public engine::ColorTarget {
public:
    engine::Color color;
    void setAnimatedColor(engine::Color c) override { color = c; }
};

class Shape : public engine::Component, public engine::ColliderTarget {};

constexpr const char* kTracks = R"({"states": [{"name": "show", "clip": {"length": 1, "tracks": [
    {"path": "body/arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 1]}]},
    {"path": "body", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
    {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [2, 2]}]},
    {"path": "body", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [0, 0, 0, 0]}]},
    {"path": "body/arm/fx", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
    {"path": "body", "property": "colliderEnabled", "keys": [{"time": 0, "value": true}, {"time": 0.75, "value": false}]}
]}}]})";

TEST_F(AnimatorTest, TracksDriveChildObjectsAndComponents) {
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& arm = scene().createObject("arm", &body);
    auto& fx = scene().createObject("fx", &arm);
    auto& tint = body.addComponent<Tint>();
    auto& shape = body.addComponent<Shape>();
    auto& a = root.addComponent<Animator>(controller(kTracks));

    a.advance(0.25f);
    EXPECT_NEAR(arm.localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(arm.localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(arm.localPosition().z, 0.25f, 1e-5f);
    EXPECT_NEAR(body.localRotation(), 22.5f, 1e-4f);
    EXPECT_NEAR(root.localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(root.localScale().z, 1.0f, 1e-5f);  // [x, y] keeps z at 1
    EXPECT_NEAR(tint.color.r, 0.75f, 1e-5f);
    EXPECT_NEAR(tint.color.a, 0.75f, 1e-5f);
    EXPECT_FALSE(fx.activeSelf());
    EXPECT_TRUE(shape.enabled());

    a.advance(0.55f);  // 0.8 s
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_FALSE(shape.enabled());
    EXPECT_NEAR(root.localScale().x, 2.0f, 1e-5f);  // held after the last key

    a.advance(5.0f);  // a one-shot clip holds its last frame
    EXPECT_NEAR(arm.localPosition().y, 4.0f, 1e-5f);
    EXPECT_NEAR(body.localRotation(), 90.0f, 1e-4f);
}

TEST_F(AnimatorTest, TracksDriveTheEnginesSpritesLabelsAndColliders) {
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& sprite = body.addComponent<engine::SpriteRenderer>();
    auto& label = body.addComponent<engine::TextLabel>();
    auto& collider = body.addComponent<engine::CircleCollider2D>();
    auto& a = root.addComponent<Animator>(controller(kTracks));
    a.advance(0.5f);
    EXPECT_NEAR(sprite.color().g, 0.5f, 1e-5f);
    EXPECT_NEAR(label.color().a, 0.5f, 1e-5f);
    EXPECT_TRUE(collider.enabled());
    a.advance(0.3f);
    EXPECT_FALSE(collider.enabled());
}

// Values an object already has are not written again, so what other code
// does to an animated object between frames must still be undone by the
// next frame: on a constant track and on a clip held at its end.
TEST_F(AnimatorTest, TracksRestoreWhatOtherCodeChangedBetweenFrames) {
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& sprite = body.addComponent<engine::SpriteRenderer>();
    auto& a = root.addComponent<Animator>(controller(R"({"states": [{"name": "s", "clip": {"length": 0.5, "tracks": [
        {"path": "body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [3, 1]}]},
        {"path": "body", "property": "rotation", "keys": [{"time": 0, "value": 30}]},
        {"path": "body", "property": "scale", "keys": [{"time": 0, "value": [2, 2]}]},
        {"path": "body", "property": "color", "keys": [{"time": 0, "value": [1, 0.5, 0.25, 1]}]},
        {"path": "body", "property": "active", "keys": [{"time": 0, "value": true}]}]}}]})"));
    a.advance(1.0f);  // held at the end from now on
    for (int frame = 0; frame < 3; ++frame) {
        body.setLocalPosition({9, 9, 9});
        body.setLocalRotation(5.0f);
        body.setLocalScale({1, 1, 1});
        sprite.setColor(engine::Color::black());
        body.setActive(false);
        a.advance(kFrame);
        EXPECT_EQ(body.localPosition().x, 3.0f);
        EXPECT_EQ(body.localPosition().y, 1.0f);
        EXPECT_EQ(body.localPosition().z, 0.0f);
        EXPECT_EQ(body.localRotation(), 30.0f);
        EXPECT_EQ(body.localScale().x, 2.0f);
        EXPECT_EQ(sprite.color(), (engine::Color{1, 0.5f, 0.25f, 1}));
        EXPECT_TRUE(body.activeSelf());
        a.advance(kFrame);  // and a frame with nothing to undo
        EXPECT_EQ(body.localRotation(), 30.0f);
    }
}

// A backend that draws (its frames go nowhere): the engine is not headless.
class DrawingBackend final : public engine::PlatformBackend {
public:
    bool headless() const override { return false; }
    void pollEvents(std::vector<engine::InputEvent>&) override {}
    void present(engine::Scene&) override {}
    bool openUrl(const std::string&) override { return false; }
};

// An animator whose transforms are for looks only leaves them out while
// nothing draws the scene, and only them: the clock, the states, the events
// and the other tracks run as always. Drawn again, it poses the figure where
// the clip is now; the default mode always poses it.
TEST_F(AnimatorTest, CulledTransformsAreLeftOutOnlyWhileNothingDraws) {
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& sprite = body.addComponent<engine::SpriteRenderer>();
    auto& fx = scene().createObject("fx", &body);
    auto& recorder = root.addComponent<animtest::Recorder>();
    recorder.listen({"Mid"});
    auto& a = root.addComponent<Animator>(controller(R"({"states": [{"name": "s", "clip": {"length": 1, "loop": true,
        "events": [{"time": 0.5, "operation": "Mid"}], "tracks": [
        {"path": "body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 2]}]},
        {"path": "body", "property": "rotation", "keys": [{"time": 0, "value": 30}]},
        {"path": "body", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]}]},
        {"path": "body/fx", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}]}}]})"));
    EXPECT_EQ(a.cullingMode(), engine::AnimatorCullingMode::AlwaysAnimate);
    a.setCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
    body.setLocalPosition({9, 9, 9});

    step(0.75f);  // headless
    EXPECT_EQ(body.localPosition(), (engine::Vec3{9, 9, 9}));
    EXPECT_EQ(body.localRotation(), 0.0f);
    EXPECT_NEAR(sprite.color().b, 0.75f, 1e-5f);
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_EQ(recorder.count("Mid"), 1);
    EXPECT_NEAR(a.currentStateInfo().normalizedTime, 0.75f, 1e-5f);

    a.advance(0.0f);  // stepped by hand, as if drawn
    EXPECT_NEAR(body.localPosition().x, 3.0f, 1e-5f);
    body.setLocalPosition({9, 9, 9});
    engine_.setBackend(std::make_unique<DrawingBackend>());
    step(0.125f);
    EXPECT_NEAR(body.localPosition().x, 3.5f, 1e-5f);
    EXPECT_NEAR(body.localPosition().y, 1.75f, 1e-5f);
    EXPECT_EQ(body.localRotation(), 30.0f);

    engine_.setBackend(std::make_unique<engine::HeadlessBackend>());
    a.setCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    step(0.125f);
    EXPECT_NEAR(body.localPosition().x, 0.0f, 1e-5f);  // the next pass has begun
}

// A one-second looping clip of two tracks, in this order.
std::string loopOf(const std::string& first, const std::string& second) {
    return R"({"states": [{"name": "s", "clip": {"length": 1, "loop": true, "tracks": [)" + first + ", " + second +
           "]}}]}";
}

// A track whose value cannot have moved is not written again, but only while
// nothing else wrote its object: a write by other code is undone on the next
// step, also when another track of the same object moves every frame (and so
// the object's write count moves by the animator's own writes too), whichever
// comes first in the clip.
TEST_F(AnimatorTest, ConstantTrackBesideAMovingOneStillUndoesOtherWrites) {
    for (bool movingFirst : {true, false}) {
        auto& root = scene().createObject("unit");
        auto& body = scene().createObject("body", &root);
        const std::string moving =
            R"({"path": "body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [3, 1]}]})";
        const std::string still = R"({"path": "body", "property": "rotation", "keys": [{"time": 0, "value": 30}]})";
        auto& a = root.addComponent<Animator>(controller(movingFirst ? loopOf(moving, still) : loopOf(still, moving)));
        a.advance(kFrame);
        a.advance(kFrame);
        ASSERT_EQ(body.localRotation(), 30.0f);
        for (int frame = 0; frame < 3; ++frame) {
            body.setLocalRotation(5.0f);
            a.advance(kFrame);
            EXPECT_EQ(body.localRotation(), 30.0f) << "moving track first: " << movingFirst;
            a.advance(kFrame);
            EXPECT_EQ(body.localRotation(), 30.0f) << "moving track first: " << movingFirst;
        }
        // Other code moving another property of the object (or the object
        // itself) between steps leaves the held value in place.
        body.setLocalScale({4, 4, 4});
        a.advance(kFrame);
        EXPECT_EQ(body.localRotation(), 30.0f);
        EXPECT_EQ(body.localScale().x, 4.0f);
    }
}

// Each state writes its own held value on entering, also when the state
// entered again still holds the value it wrote before.
TEST_F(AnimatorTest, StateChangeWritesTheHeldValuesAgain) {
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& a = root.addComponent<Animator>(controller(R"({
      "parameters": [{"name": "up", "type": "bool"}], "defaultState": "low",
      "states": [
        {"name": "low", "clip": {"length": 1, "loop": true, "tracks": [
            {"path": "body", "property": "position", "keys": [{"time": 0, "value": [0, -1]}]}]},
         "transitions": [{"to": "high", "conditions": [{"parameter": "up"}]}]},
        {"name": "high", "clip": {"length": 1, "loop": true, "tracks": [
            {"path": "body", "property": "position", "keys": [{"time": 0, "value": [0, 2]}]}]},
         "transitions": [{"to": "low", "conditions": [{"parameter": "up", "mode": "ifNot"}]}]}]})"));
    for (int round = 0; round < 3; ++round) {
        a.setBool("up", false);
        a.advance(kFrame);
        a.advance(kFrame);
        EXPECT_EQ(body.localPosition().y, -1.0f);
        a.setBool("up", true);
        a.advance(kFrame);
        EXPECT_EQ(body.localPosition().y, 2.0f);
        a.advance(kFrame);
        EXPECT_EQ(body.localPosition().y, 2.0f);
    }
}

// Two tracks driving the same property: the later one wins every frame,
// whichever of them holds still.
TEST_F(AnimatorTest, LaterTrackOfTheSamePropertyWinsEveryFrame) {
    for (bool constantLast : {true, false}) {
        auto& root = scene().createObject("unit");
        auto& body = scene().createObject("body", &root);
        const std::string moving =
            R"({"path": "body", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]})";
        const std::string still = R"({"path": "body", "property": "rotation", "keys": [{"time": 0, "value": -45}]})";
        auto& a = root.addComponent<Animator>(controller(constantLast ? loopOf(moving, still) : loopOf(still, moving)));
        const engine::AnimationTrack& last = a.controller()->layers[0].states[0].clip->tracks()[1];
        float time = 0.0f;
        for (int frame = 0; frame < 6; ++frame) {
            a.advance(0.1f);
            time += 0.1f;
            EXPECT_EQ(body.localRotation(), last.sample(time)[0])
                << "constant last: " << constantLast << ", frame " << frame;
        }
    }
}

// A layer above writing the same property as a held track below: every frame
// ends with the upper layer's value, and the lower one comes back once the
// upper layer stops driving it.
TEST_F(AnimatorTest, UpperLayerOverridesAHeldTrackEveryFrame) {
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& a = root.addComponent<Animator>(controller(R"({
      "parameters": [{"name": "off", "type": "bool"}],
      "layers": [
        {"name": "Base Layer", "defaultState": "hold", "states": [{"name": "hold", "clip": {"length": 1, "loop": true, "tracks": [
            {"path": "body", "property": "scale", "keys": [{"time": 0, "value": [2, 2]}]}]}}]},
        {"name": "Top", "defaultState": "pulse", "states": [
            {"name": "pulse", "clip": {"length": 1, "loop": true, "tracks": [
                {"path": "body", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 3]}]}]},
             "transitions": [{"to": "none", "conditions": [{"parameter": "off"}]}]},
            {"name": "none"}]}]})"));
    for (int frame = 0; frame < 4; ++frame) {
        a.advance(0.125f);
        EXPECT_NEAR(body.localScale().x, 1.0f + 2.0f * 0.125f * static_cast<float>(frame + 1), 1e-5f);
    }
    a.setBool("off", true);
    a.advance(kFrame);
    EXPECT_EQ(body.localScale().x, 2.0f);
}

// A speed parameter changed while the layer plays on undisturbed applies
// from the next step on.
TEST_F(AnimatorTest, SpeedChangeOfASteadyLayerAppliesAtOnce) {
    make(kUnit, kUnitOps);
    animator_->setBool("isForward", true);
    step(0.05f, 2);  // short of the event at 0.4 s: nothing but time moves
    ASSERT_EQ(animator_->currentStateName(), "u@forward");
    const float before = animator_->currentStateInfo().normalizedTime;
    animator_->setFloat("moveSpeed", 3.0f);
    step(0.05f);
    EXPECT_NEAR(animator_->currentStateInfo().normalizedTime - before, 0.05f * 3.0f / 0.8f, 1e-5f);
    animator_->setFloat("moveSpeed", 0.0f);
    step(0.05f);
    EXPECT_NEAR(animator_->currentStateInfo().normalizedTime - before, 0.05f * 3.0f / 0.8f, 1e-5f);
}

// The object's write count moves with every real change of a local value
// and only then: the animator's skipped writes rely on it.
TEST_F(AnimatorTest, LocalWritesCountOnlyRealChanges) {
    auto& o = scene().createObject("o");
    const std::uint64_t start = o.localWrites();
    o.setLocalPosition(o.localPosition());
    o.setLocalRotation(o.localRotation());
    o.setLocalScale(o.localScale());
    EXPECT_EQ(o.localWrites(), start);
    o.setLocalPosition({1, 0, 0});
    o.setLocalRotation(-0.0f);  // another number than 0, bit for bit
    o.setLocalScale({2, 2, 1});
    EXPECT_EQ(o.localWrites(), start + 3);
    o.setWorldPosition({5, 0, 0});
    EXPECT_EQ(o.localWrites(), start + 4);
}

// Tracks of a looping clip at large times (many passes) see the time within
// the pass exactly as fmod gives it.
TEST_F(AnimatorTest, LoopingTracksFollowTheTimeWithinThePassExactly) {
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& a = root.addComponent<Animator>(
        controller(R"({"states": [{"name": "s", "clip": {"length": 0.7, "loop": true, "tracks": [
        {"path": "body", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 100}, {"time": 0.7, "value": -20}]}]}}]})"));
    const engine::AnimationTrack& track = a.controller()->layers[0].states[0].clip->tracks()[0];
    const double len = static_cast<double>(0.7f);
    const float dt = 0.0371f;
    double time = 0.0;
    int mismatches = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        a.advance(dt);
        time += static_cast<double>(dt);
        const float expected = track.sample(static_cast<float>(std::fmod(time, len)))[0];
        if (body.localRotation() != expected) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(time, 1000.0 * len);
}

TEST_F(AnimatorTest, RebindFindsObjectsAddedLater) {
    auto& root = scene().createObject("unit");
    auto& a = root.addComponent<Animator>(controller(R"({"states": [{"name": "s", "clip": {"length": 1, "tracks": [
        {"path": "late", "property": "position", "keys": [{"time": 0, "value": [3, 0]}]}]}}]})"));
    a.advance(kFrame);
    EXPECT_TRUE(engine_.log().contains("no object at path 'late'"));
    auto& late = scene().createObject("late", &root);
    a.advance(kFrame);
    EXPECT_EQ(late.localPosition().x, 0.0f);  // the lookup is kept until a rebind
    a.rebind();
    a.advance(kFrame);
    EXPECT_EQ(late.localPosition().x, 3.0f);
}

TEST_F(AnimatorTest, TrackTargetDestroyedIsSkipped) {
    auto& root = scene().createObject("unit");
    auto& child = scene().createObject("c", &root);
    auto& a = root.addComponent<Animator>(controller(R"({"states": [{"name": "s", "clip": {"length": 1, "tracks": [
        {"path": "c", "property": "rotation", "keys": [{"time": 0, "value": 10}]}]}}]})"));
    a.advance(kFrame);
    EXPECT_EQ(child.localRotation(), 10.0f);
    scene().destroy(child);
    frames(1);
    a.advance(kFrame);  // the handle no longer resolves: no access to freed memory
    SUCCEED();
}

// A culled animator whose steady frames leave its flag tracks alone still
// switches them at exactly their keys, on every pass of a loop, and undoes
// what other code switched in between on the very next frame, also in the
// middle of a span where the tracks hold still. (Times are exact in binary.)
TEST_F(AnimatorTest, CulledFlagTracksSwitchAtTheirKeysAndUndoOtherCode) {
    for (bool secondCollider : {false, true}) {  // with it, more flags than the quick check keeps
        auto& root = scene().createObject("unit");
        auto& weapon = scene().createObject("weapon", &root);
        auto& collider = weapon.addComponent<engine::CircleCollider2D>();
        engine::Component* other = secondCollider ? &weapon.addComponent<engine::CircleCollider2D>() : nullptr;
        auto& mark = scene().createObject("mark", &root);
        auto& a = root.addComponent<Animator>(
            controller(R"({"states": [{"name": "s", "clip": {"length": 0.5, "loop": true, "tracks": [
            {"path": "weapon", "property": "colliderEnabled", "keys": [{"time": 0, "value": false}, {"time": 0.125, "value": true}, {"time": 0.375, "value": false}]},
            {"path": "mark", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.25, "value": false}]}]}}]})"));
        a.setCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
        const double dt = 1.0 / 32.0;
        int undoneMidSpan = 0;
        bool wasOn = false, wasShown = true;
        for (int frame = 1; frame <= 64; ++frame) {
            const double local = std::fmod(frame * dt, 0.5);
            const bool on = local >= 0.125 && local < 0.375, shown = local < 0.25;
            // Other code, between two frames, one target at a time.
            if (frame % 3 == 0) collider.setEnabled(!collider.enabled());
            if (frame % 5 == 0) mark.setActive(!mark.activeSelf());
            if (other && frame % 4 == 0) other->setEnabled(!other->enabled());
            if ((frame % 3 == 0 || frame % 5 == 0) && on == wasOn && shown == wasShown) ++undoneMidSpan;
            step(static_cast<float>(dt));
            ASSERT_EQ(collider.enabled(), on) << "frame " << frame;
            ASSERT_EQ(mark.activeSelf(), shown) << "frame " << frame;
            if (other) {
                ASSERT_EQ(other->enabled(), on) << "frame " << frame;
            }
            wasOn = on;
            wasShown = shown;
        }
        EXPECT_GT(undoneMidSpan, 5);
        scene().destroy(root);
    }
}

// A culled one-off clip's flags hold from one frame to the next only up to
// their key: a frame a hair before it keeps the old value, the next one
// switches; past the clip's end the last value holds for good and what other
// code switches is undone on the next frame.
TEST_F(AnimatorTest, CulledOneOffFlagsSwitchAtTheirKeyAndHoldAfterTheEnd) {
    auto& root = scene().createObject("unit");
    auto& weapon = scene().createObject("weapon", &root);
    auto& collider = weapon.addComponent<engine::CircleCollider2D>();
    auto& a = root.addComponent<Animator>(controller(R"({"states": [{"name": "s", "clip": {"length": 1, "tracks": [
        {"path": "weapon", "property": "colliderEnabled", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}]}}]})"));
    a.setCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
    step(0.125f, 3);
    EXPECT_FALSE(collider.enabled());
    step(0.12495f);  // 0.00005 s before the key
    EXPECT_FALSE(collider.enabled());
    step(0.0001f);
    EXPECT_TRUE(collider.enabled());
    for (int frame = 0; frame < 12; ++frame) {
        if (frame % 3 == 0) collider.setEnabled(false);
        step(0.125f);
        ASSERT_TRUE(collider.enabled()) << "frame " << frame;
    }
}

// A parameter set while a culled layer is steady and its flags held takes
// its transition on the next frame, and the new state's flags apply then; so
// do a jump back into the first state and a new controller.
TEST_F(AnimatorTest, CulledHeldFlagsGiveWayToTransitionsJumpsAndControllers) {
    auto& root = scene().createObject("unit");
    auto& weapon = scene().createObject("weapon", &root);
    auto& collider = weapon.addComponent<engine::CircleCollider2D>();
    const std::string states = R"({"parameters": [{"name": "go", "type": "trigger"}], "states": [
        {"name": "idle", "clip": {"length": 1, "loop": true, "tracks": [
            {"path": "weapon", "property": "colliderEnabled", "keys": [{"time": 0, "value": false}, {"time": 0.75, "value": true}]}]},
         "transitions": [{"to": "strike", "conditions": [{"parameter": "go"}]}]},
        {"name": "strike", "clip": {"length": 1, "tracks": [
            {"path": "weapon", "property": "colliderEnabled", "keys": [{"time": 0, "value": true}]}]}}]})";
    auto& a = root.addComponent<Animator>(controller(states));
    a.setCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
    step(0.125f, 4);
    EXPECT_FALSE(collider.enabled());
    a.setTrigger("go");
    step(0.125f);
    EXPECT_TRUE(a.isInState("strike"));
    EXPECT_TRUE(collider.enabled());
    step(0.125f);
    a.play("idle", 0, 0.25f);
    step(0.125f);
    EXPECT_FALSE(collider.enabled());
    step(0.125f, 3);
    EXPECT_TRUE(collider.enabled());  // at 0.75 s into the pass
    step(0.125f, 2);
    EXPECT_FALSE(collider.enabled());  // the next pass
    // Another controller with the same slots but other keys.
    std::string other = states;
    const std::string offFirst = R"({"time": 0, "value": false}, {"time": 0.75)";
    other.replace(other.find(offFirst), offFirst.size(), R"({"time": 0, "value": true}, {"time": 0.75)");
    a.setController(controller(other));
    step(0.125f);
    EXPECT_TRUE(collider.enabled());
}

// ---- the scene's short path for steady frames -----------------------------

// What may end the short path of a culled animator that only moves its time
// (with a held flag to check): each change between two frames shows on the
// very next frame, exactly as without it.
enum class Disturb { None, Bool, Rate, Speed, Play, Controller, SwitchOffOn, Culling, Drawn, Flag };

struct DisturbCase {
    Disturb change;
    float time;                 // normalised, one frame after the change
    float x;                    // the body's position then (culled: it stays where it was)
    int early, tick;            // events by then
    int laterEarly, laterTick;  // and half a second later
};

class ShortPath : public AnimatorTest, public ::testing::WithParamInterface<DisturbCase> {};

TEST_P(ShortPath, EveryChangeShowsOnTheNextFrame) {
    const DisturbCase& want = GetParam();
    auto& root = scene().createObject("unit");
    auto& body = scene().createObject("body", &root);
    auto& weapon = scene().createObject("weapon", &root);
    auto& collider = weapon.addComponent<engine::CircleCollider2D>();
    auto& recorder = root.addComponent<animtest::Recorder>();
    recorder.listen({"Early", "Tick"});
    const std::string walk =
        R"({"parameters": [{"name": "go", "type": "bool"}, {"name": "rate", "type": "float", "default": 1}],
        "states": [{"name": "walk", "speedParameter": "rate", "clip": {"length": 1, "loop": true,
            "events": [{"time": 0.125, "operation": "Early"}, {"time": 0.875, "operation": "Tick"}], "tracks": [
            {"path": "body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 0]}]},
            {"path": "weapon", "property": "colliderEnabled", "keys": [{"time": 0, "value": true}]}]},
          "transitions": [{"to": "rest", "conditions": [{"parameter": "go"}]}]},
          {"name": "rest"}]})";
    auto& a = root.addComponent<Animator>(controller(walk));
    a.setCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
    step(0.125f, 3);  // steady since "Early": 0.375 s in, the next event at 0.875 s
    ASSERT_NEAR(a.currentStateInfo().normalizedTime, 0.375f, 1e-6f);
    ASSERT_TRUE(collider.enabled());
    switch (want.change) {
        case Disturb::None:
            break;
        case Disturb::Bool:
            a.setBool("go", true);
            break;
        case Disturb::Rate:
            a.setFloat("rate", 2.0f);
            break;
        case Disturb::Speed:
            a.setSpeed(2.0f);
            break;
        case Disturb::Play:
            a.play("walk", 0, 0.0f);
            break;
        case Disturb::Controller: {
            std::string other = walk;  // "Tick" early in the pass
            other.replace(other.find(R"("time": 0.875)"), 13, R"("time": 0.0625)");
            a.setController(controller(other));
            break;
        }
        case Disturb::SwitchOffOn:
            root.setActive(false);
            root.setActive(true);
            break;
        case Disturb::Culling:
            a.setCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
            break;
        case Disturb::Drawn:
            engine_.setBackend(std::make_unique<DrawingBackend>());
            break;
        case Disturb::Flag:
            collider.setEnabled(false);
            break;
    }
    step(0.125f);
    EXPECT_EQ(a.currentStateName(), want.change == Disturb::Bool ? "rest" : "walk");
    EXPECT_NEAR(a.currentStateInfo().normalizedTime, want.time, 1e-6f);
    EXPECT_NEAR(body.localPosition().x, want.x, 1e-5f);
    EXPECT_TRUE(collider.enabled());  // also switched back after other code switched it off
    EXPECT_EQ(recorder.count("Early"), want.early);
    EXPECT_EQ(recorder.count("Tick"), want.tick);
    step(0.125f, 4);
    EXPECT_EQ(recorder.count("Early"), want.laterEarly);
    EXPECT_EQ(recorder.count("Tick"), want.laterTick);
}

INSTANTIATE_TEST_SUITE_P(Changes, ShortPath,
                         ::testing::Values(DisturbCase{Disturb::None, 0.5f, 0.0f, 1, 0, 1, 1},
                                           DisturbCase{Disturb::Bool, 0.125f, 0.0f, 1, 0, 1, 0},
                                           DisturbCase{Disturb::Rate, 0.625f, 0.0f, 1, 0, 2, 1},
                                           DisturbCase{Disturb::Speed, 0.625f, 0.0f, 1, 0, 2, 1},
                                           DisturbCase{Disturb::Play, 0.125f, 0.0f, 2, 0, 2, 0},
                                           DisturbCase{Disturb::Controller, 0.125f, 0.0f, 2, 1, 2, 1},
                                           DisturbCase{Disturb::SwitchOffOn, 0.125f, 0.0f, 2, 0, 2, 0},
                                           DisturbCase{Disturb::Culling, 0.5f, 2.0f, 1, 0, 1, 1},
                                           DisturbCase{Disturb::Drawn, 0.5f, 2.0f, 1, 0, 1, 1},
                                           DisturbCase{Disturb::Flag, 0.5f, 0.0f, 1, 0, 1, 1}));

// A step by hand that takes a transition (here at the end of a one-off clip)
// leaves nothing of the scene's short path behind: the new state's events
// fire on the next frame of the scene.
TEST_F(AnimatorTest, StepByHandIntoAnotherStateEndsTheShortPath) {
    auto& root = scene().createObject("unit");
    auto& recorder = root.addComponent<animtest::Recorder>();
    recorder.listen({"Late"});
    auto& a = root.addComponent<Animator>(controller(R"({"states": [
        {"name": "a", "clip": {"length": 1, "tracks": [{"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}]}]},
         "transitions": [{"to": "b", "exitTime": 1}]},
        {"name": "b", "clip": {"length": 1, "events": [{"time": 0.25, "operation": "Late"}]}}]})"));
    a.setCullingMode(engine::AnimatorCullingMode::CullUpdateTransforms);
    step(0.125f, 3);
    a.advance(0.75f);  // into "b", 0.125 s in
    ASSERT_TRUE(a.isInState("b"));
    EXPECT_EQ(recorder.count("Late"), 0);
    step(0.125f);
    EXPECT_EQ(recorder.count("Late"), 1);
}

// A state without a clip animates nothing, drawn or not: its frames take the
// short path too, and a trigger set meanwhile is taken on the next frame.
TEST_F(AnimatorTest, StateWithoutAClipGivesWayToATriggerAtOnce) {
    engine_.setBackend(std::make_unique<DrawingBackend>());
    auto& root = scene().createObject("fx");
    auto& a = root.addComponent<Animator>(controller(R"({"parameters": [{"name": "go", "type": "trigger"}], "states": [
        {"name": "idle", "transitions": [{"to": "flash", "conditions": [{"parameter": "go"}]}]},
        {"name": "flash", "clip": {"length": 0.5, "tracks": [
            {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [3, 3]}]}]}}]})"));
    step(kFrame, 5);
    root.setLocalScale({9, 9, 9});
    step(kFrame, 2);
    EXPECT_EQ(root.localScale().x, 9.0f);  // nothing to write in "idle"
    a.setTrigger("go");
    step(0.25f);
    EXPECT_TRUE(a.isInState("flash"));
    EXPECT_NEAR(root.localScale().x, 2.0f, 1e-5f);
}

}  // namespace
