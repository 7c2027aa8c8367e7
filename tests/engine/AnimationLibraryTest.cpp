/*
 * Checks how animator controllers and clips written as JSON become playing animators, and what the
 * errors say when the JSON is wrong. The fixture fills a temporary resource folder with one clip
 * and one controller; a test then writes its own prefabs there and instantiates them, or asks the
 * library directly. Files must be written before the call that loads them. The tests cover
 * playback, sharing of parsed data, layers, the marking of states whose tracks can hold still, and
 * error messages that lead back to the faulty member.
 */
#include <fstream>
#include <string>
#include <vector>

#include "engine/AnimationTestSupport.h"
#include "engine/Templates.h"

using animtest::Recorder;
using engine::AnimationLibrary;
using engine::Animator;
using nlohmann::json;

namespace {

// "wait" has no clip and leaves on the trigger; "attack" plays the clip file at the rate of
// attackCycle and returns at its end through exitTime 1. The error cases patch this object, so its
// member names and the default state matter to them too.
const json kController = R"({
  "parameters": [{"name": "isForward", "type": "bool"}, {"name": "doAttack", "type": "trigger"},
                 {"name": "attackCycle", "type": "float", "default": 1}, {"name": "n", "type": "int", "default": 4}],
  "defaultState": "unat0100200@wait",
  "states": [
    {"name": "unat0100200@wait",
     "transitions": [{"to": "unat0100200@attack", "conditions": [{"parameter": "doAttack"}]}]},
    {"name": "unat0100200@attack", "clip": "Animations/unat0100200@attack", "speedParameter": "attackCycle",
     "transitions": [{"to": "unat0100200@wait", "exitTime": 1}]}
  ]
})"_json;

// Turns Body at 90 degrees a second for half a second. The first three events carry one kind of
// argument each, int, float and string, and the last has none and sits exactly on the clip's end.
const json kAttackClip = R"({
  "length": 0.5,
  "tracks": [{"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 45}]}],
  "events": [{"time": 0.1, "operation": "Hit", "int": 2}, {"time": 0.2, "operation": "Shake", "float": 0.25},
             {"time": 0.3, "operation": "Say", "string": "hey"}, {"time": 0.5, "operation": "Done"}]
})"_json;

// Gives each test a fresh engine whose resources come from a folder of its own, so no test sees
// the files or cached clips of another.
class AnimationLibraryTest : public testsupport::EngineTest {
protected:
    AnimationLibraryTest() {
        // Templates name components by text, so the test's Recorder must be registered before a
        // prefab that lists it is instantiated.
        engine_.components().add<Recorder>("Recorder");
        engine_.resources().addRoot(dir_.path());
        // An ofstream creates no folders and fails silently when one is missing, so the three used
        // by write() are made first.
        for (const char* sub : {"Prefabs", "Animations", "Animators"}) std::filesystem::create_directories(dir_ / sub);
        write("Animations/unat0100200@attack", kAttackClip);
        write("Animators/unat0100200", kController);
    }
    // Takes the path as the engine's references spell it, without the extension, and adds ".json".
    // The stream is a temporary, so the file is closed and complete when the statement ends;
    // writing a path again replaces the file.
    void write(const std::string& path, const json& j) { std::ofstream(dir_ / (path + ".json")) << j.dump(2); }
    // The controller may be a string, taken as a resource path, or an object, taken as an inline
    // definition. The Animator is the second component, which the culling test relies on when it
    // patches index 1, and the child Body is what the clip's track turns. json::array says
    // outright that both are lists, since nested braces that look like name and value pairs are
    // read as an object.
    static json unitTemplate(const json& controller) {
        return {
            {"name", "unat0100200"},
            {"components", json::array({{{"type", "Recorder"}}, {{"type", "Animator"}, {"controller", controller}}})},
            {"children", json::array({{{"name", "Body"}}})}};
    }
    // The library of this engine, the same one its templates load through; the sharing test below
    // depends on that when it compares clips.
    AnimationLibrary& library() { return AnimationLibrary::of(engine_); }

    testsupport::TempDir dir_;
};

TEST_F(AnimationLibraryTest, TemplateAnimatorByPathPlaysItsClip) {
    write("Prefabs/unat0100200", unitTemplate("Animators/unat0100200"));
    auto& unit = engine_.templates().instantiate(scene(), "unat0100200");
    auto* recorder = unit.getComponent<Recorder>();
    // The recorder must listen before the attack starts, or the events would pass unrecorded.
    recorder->listen({"Hit", "Shake", "Say", "Done"});
    auto* animator = unit.getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The state comes from defaultState, and 4 is the default written in the controller; nothing
    // has been stepped yet.
    EXPECT_EQ(animator->currentStateName(), "unat0100200@wait");
    EXPECT_EQ(animator->getInteger("n"), 4);

    animator->setTrigger("doAttack");
    frames(9);  // 0.3 s
    EXPECT_EQ(animator->currentStateName(), "unat0100200@attack");
    // The trigger is taken at the start of the first frame, so all nine frames count for the
    // attack: 45 * 0.3 / 0.5 = 27 degrees.
    EXPECT_NEAR(unit.find("Body")->localRotation(), 45.0f * 0.3f / 0.5f, 0.01f);
    // "Say" lies at 0.3 s, exactly where the ninth frame ends, so it must already have fired. This
    // is an ASSERT because the lines below index the three calls.
    ASSERT_EQ(recorder->names(), (std::vector<std::string>{"Hit", "Shake", "Say"}));
    EXPECT_EQ(recorder->calls[0].args.intValue, 2);
    EXPECT_FLOAT_EQ(recorder->calls[1].args.floatValue, 0.25f);
    EXPECT_EQ(recorder->calls[2].args.stringValue, "hey");
    // Nine more frames would reach 0.6 s, past the 0.5 s end: the end event fires once, then the
    // exit transition leads back to waiting.
    frames(9);
    EXPECT_EQ(recorder->count("Done"), 1);
    EXPECT_EQ(animator->currentStateName(), "unat0100200@wait");
}

// One template is changed in place and written under three names, so the prefabs differ in nothing
// but the culling mode: absent, known and unknown.
TEST_F(AnimationLibraryTest, TemplateSetsTheCullingModeAndRejectsAnUnknownOne) {
    json t = unitTemplate("Animators/unat0100200");
    write("Prefabs/plain", t);
    t["components"][1]["cullingMode"] = "cullUpdateTransforms";
    write("Prefabs/culled", t);
    t["components"][1]["cullingMode"] = "never";
    write("Prefabs/wrong", t);
    EXPECT_EQ(engine_.templates().instantiate(scene(), "plain").getComponent<Animator>()->cullingMode(),
              engine::AnimatorCullingMode::AlwaysAnimate);
    EXPECT_EQ(engine_.templates().instantiate(scene(), "culled").getComponent<Animator>()->cullingMode(),
              engine::AnimatorCullingMode::CullUpdateTransforms);
    try {
        engine_.templates().instantiate(scene(), "wrong");
        // Reached only when nothing was thrown. FAIL records the failure and returns, so it can't
        // be mistaken for the expected exception.
        FAIL() << "an unknown culling mode was taken";
    } catch (const engine::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("cullingMode"), std::string::npos) << e.what();
    }
}

// Two units per prefab show that a controller is shared between instances, whether it comes from a
// file or stands inline in the template.
TEST_F(AnimationLibraryTest, ControllersAndClipsAreParsedOnce) {
    write("Prefabs/byPath", unitTemplate("Animators/unat0100200"));
    write("Prefabs/inline", unitTemplate(kController));
    auto* a = engine_.templates().instantiate(scene(), "byPath").getComponent<Animator>();
    auto* b = engine_.templates().instantiate(scene(), "byPath").getComponent<Animator>();
    auto* c = engine_.templates().instantiate(scene(), "inline").getComponent<Animator>();
    auto* d = engine_.templates().instantiate(scene(), "inline").getComponent<Animator>();
    EXPECT_EQ(a->controller(), b->controller());
    EXPECT_EQ(c->controller(), d->controller());
    // Equal content is not enough for sharing: the file and the inline copy hold the same
    // definition but give two controllers.
    EXPECT_NE(a->controller(), c->controller());
    auto clip = library().clip("Animations/unat0100200@attack");
    // State 1 is the attack. Its clip is named by path in both controllers, so both must point to
    // the one object the library hands out for that path.
    EXPECT_EQ(a->controller()->layers[0].states[1].clip, clip);
    EXPECT_EQ(c->controller()->layers[0].states[1].clip, clip);
    // The clip's name is the last part of its path, without the folder.
    EXPECT_EQ(clip->name(), "unat0100200@attack");
}

// A result remembered for an inline definition must not outlive a change of that definition.
// Looking it up by the node's address alone would return the controller with state "one" after the
// content became "two".
TEST_F(AnimationLibraryTest, InlineDefinitionAtAReusedAddressIsParsedAfresh) {
    json def = R"({"states": [{"name": "one"}]})"_json;
    auto first = library().controller(def, "test");
    EXPECT_EQ(library().controller(def, "test"), first);
    def = R"({"states": [{"name": "two"}]})"_json;  // same node, new content
    auto second = library().controller(def, "test");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->layers[0].states[0].name, "two");
}

// Which states may hold a transform track still (and so keep what skipping
// it needs): constant and step tracks, and one-off clips that may stay on
// past their last key; not looping or exit-bound moving clips.
TEST_F(AnimationLibraryTest, FinalizeMarksStatesWhoseTransformTracksMayHoldStill) {
    // All the moving clips last 1 s, so the last key decides. "leavesAtItsEnd" moves until 1 and
    // exits at 1, leaving no time to hold. "endsEarly" has its last key at 0.5 and holds for the
    // other half, and "staysOn" may remain past 1 while "go" is false. "flagsOnly" has no
    // transform track and "noClip" has no track at all, so neither is marked.
    auto c = library().parseController(R"({"parameters": [{"name": "go", "type": "bool"}], "states": [
        {"name": "constant", "clip": {"length": 1, "loop": true, "tracks": [
            {"path": "", "property": "rotation", "keys": [{"time": 0, "value": 5}]}]}},
        {"name": "looping", "clip": {"length": 1, "loop": true, "tracks": [
            {"path": "", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}]}},
        {"name": "stepped", "clip": {"length": 1, "loop": true, "tracks": [
            {"path": "", "property": "position", "interpolation": "step", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [1, 0]}]}]}},
        {"name": "leavesAtItsEnd", "clip": {"length": 1, "tracks": [
            {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [2, 2]}]}]},
         "transitions": [{"to": "looping", "exitTime": 1}]},
        {"name": "staysOn", "clip": {"length": 1, "tracks": [
            {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [2, 2]}]}]},
         "transitions": [{"to": "looping", "conditions": [{"parameter": "go"}]}]},
        {"name": "endsEarly", "clip": {"length": 1, "tracks": [
            {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [2, 2]}]}]},
         "transitions": [{"to": "looping", "exitTime": 1}]},
        {"name": "flagsOnly", "clip": {"length": 1, "tracks": [
            {"path": "", "property": "active", "keys": [{"time": 0, "value": true}]}]}},
        {"name": "noClip"}]})"_json,
                                       "test");
    std::vector<std::string> still;
    for (const auto& st : c->layers[0].states)
        if (st.stillTracks) still.push_back(st.name);
    // The names come in the order of the states in the JSON, so the comparison also shows that no
    // other state was marked.
    EXPECT_EQ(still, (std::vector<std::string>{"constant", "stepped", "staysOn", "endsEarly"}));
}

// Without defaultState a layer starts in its first state, as "a" does; Face names "smile" and so
// starts there although "blink" comes first.
TEST_F(AnimationLibraryTest, LayersFormWithTwoLayers) {
    auto c = library().parseController(R"({"layers": [
        {"name": "Base Layer", "states": [{"name": "a"}]},
        {"name": "Face", "defaultState": "smile", "states": [{"name": "blink"}, {"name": "smile"}]}]})"_json,
                                       "test");
    auto& o = scene().createObject("o");
    auto& anim = o.addComponent<Animator>(c);
    EXPECT_EQ(anim.layerCount(), 2);
    EXPECT_EQ(anim.currentStateName(1), "smile");
    // A state may be given with its layer's name in front. Playing it on layer 1 must leave layer
    // 0 in its own state.
    anim.play("Face.blink", 1);
    EXPECT_TRUE(anim.isInState("Face.blink", 1));
    EXPECT_EQ(anim.currentStateName(0), "a");
}

// One broken controller and two pieces its error message must contain: where, the path inside the
// controller's JSON, and what, the reason. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct BadCase {
    const char* name;
    json controller;  // patched into kController
    const char* where;
    const char* what;
};

class ControllerErrors : public AnimationLibraryTest, public ::testing::WithParamInterface<BadCase> {};

// Goes through a whole prefab rather than the parser alone, so the message has to carry every
// level: the template, the component's field, the path within the controller and the reason.
TEST_P(ControllerErrors, NameTheTemplateFieldAndJsonPath) {
    json controller = kController;
    // A merge patch replaces arrays whole and keeps members it doesn't name. A patch of "states"
    // therefore leaves the parameters in place, and also a defaultState the new list lacks; these
    // cases expect the fault inside the states to be reported before that one.
    controller.merge_patch(GetParam().controller);
    write("Prefabs/Bad", unitTemplate(controller));
    try {
        engine_.templates().instantiate(scene(), "Bad");
        FAIL() << "no error";
    } catch (const engine::TemplateError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("Prefabs/Bad"), std::string::npos) << msg;
        EXPECT_NE(msg.find("field 'controller'"), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().where), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().what), std::string::npos) << msg;
    }
}

// Builds a patch that swaps the entire list of states. Malformed text throws here instead of
// reaching the parser under test as a wrong case.
json withStates(const char* states) { return {{"states", json::parse(states)}}; }

// Most rows hold one small fault. In ModeDoesNotFit the condition gives no mode, and the default
// one can't test the float attackCycle. EventPastTheEnd puts an event at 0.7 s in a 0.5 s clip.
// MisspeltMember writes "exittime" for "exitTime", which must be refused rather than ignored, or
// the transition would silently lose its exit time.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerErrors,
    ::testing::Values(
        BadCase{"UnknownDestination", withStates(R"([{"name": "a", "transitions": [{"to": "nope"}]}])"),
                "states[0].transitions[0]", "no state 'nope'"},
        BadCase{"UnknownParameter",
                withStates(R"([{"name": "a", "transitions": [{"to": "a", "conditions": [{"parameter": "x"}]}]}])"),
                "states[0].transitions[0].conditions[0]", "no parameter 'x'"},
        BadCase{"ModeDoesNotFit",
                withStates(
                    R"([{"name": "a", "transitions": [{"to": "a", "conditions": [{"parameter": "attackCycle"}]}]}])"),
                "conditions[0]", "mode does not fit"},
        BadCase{
            "UnknownMode",
            withStates(
                R"([{"name": "a", "transitions": [{"to": "a", "conditions": [{"parameter": "isForward", "mode": "maybe"}]}]}])"),
            "conditions[0].mode", "unknown mode 'maybe'"},
        BadCase{
            "BadProperty",
            withStates(
                R"([{"name": "a", "clip": {"tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1}]}]}}])"),
            "states[0].clip.tracks[0].property", "unknown property 'alpha'"},
        BadCase{
            "BadKeyValue",
            withStates(
                R"([{"name": "a", "clip": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": 1}]}]}}])"),
            "states[0].clip.tracks[0].keys[0].value", "expected [x, y] or [x, y, z]"},
        BadCase{"EventPastTheEnd",
                withStates(R"([{"name": "a", "clip": {"length": 0.5, "events": [{"time": 0.7, "operation": "X"}]}}])"),
                "states[0].clip.events[0].time", "must lie within the clip"},
        BadCase{
            "TwoArguments",
            withStates(R"([{"name": "a", "clip": {"events": [{"time": 0, "operation": "X", "int": 1, "float": 2}]}}])"),
            "states[0].clip.events[0]", "at most one"},
        BadCase{"EventWithoutOperation", withStates(R"([{"name": "a", "clip": {"events": [{"time": 0}]}}])"),
                "states[0].clip.events[0].operation", "missing"},
        BadCase{"DuplicateState", withStates(R"([{"name": "a"}, {"name": "a"}])"), "states[1]", "duplicate state 'a'"},
        BadCase{"BadDefault", json{{"defaultState", "zzz"}}, "defaultState", "no state 'zzz'"},
        BadCase{"BadParameterType", json{{"parameters", json::parse(R"([{"name": "p", "type": "text"}])")}},
                "parameters[0].type", "unknown parameter type 'text'"},
        BadCase{"SpeedParameterNotFloat", withStates(R"([{"name": "a", "speedParameter": "isForward"}])"),
                "states[0].speedParameter", "no float parameter 'isForward'"},
        BadCase{"MissingClipAsset", withStates(R"([{"name": "a", "clip": "Animations/missing"}])"), "states[0].clip",
                "Animations/missing.json: animation clip not found"},
        BadCase{"WrongType", json{{"states", "a"}}, "states", "expected an array"},
        BadCase{"MisspeltMember", withStates(R"([{"name": "a", "transitions": [{"to": "a", "exittime": 1}]}])"),
                "states[0].transitions[0].exittime", "unknown member"}),
    [](const auto& info) { return std::string(info.param.name); });

// Asked for directly, a clip fails with a ResourceError that names its own file and the path
// inside it; no template is involved. The fault is a text where the event's time should be a
// number.
TEST_F(AnimationLibraryTest, ClipAssetErrorsNameTheFile) {
    write("Animations/broken", json::parse(R"({"length": 1, "events": [{"time": "soon", "operation": "X"}]})"));
    try {
        library().clip("Animations/broken");
        FAIL() << "no error";
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Animations/broken.json: events[0].time: expected a number"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(AnimationLibraryTest, ControllerFieldOfTheWrongKind) {
    // A number is neither a path nor an inline definition.
    write("Prefabs/Odd", unitTemplate(json(12)));
    EXPECT_THROW(engine_.templates().instantiate(scene(), "Odd"), engine::TemplateError);
    // A path of the right kind with no file behind it. The error still arrives as a TemplateError,
    // and it must name the file looked for, extension included.
    write("Prefabs/Missing", unitTemplate("Animators/none"));
    try {
        engine_.templates().instantiate(scene(), "Missing");
        FAIL() << "no error";
    } catch (const engine::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("Animators/none.json: animator controller not found"), std::string::npos)
            << e.what();
    }
}

}  // namespace
