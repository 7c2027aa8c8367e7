/*
 * Plays scripts on a small engine with two identical screens and checks what their buttons
 * received and what the run reports. The fixture registers the screens, attaches the run to the
 * engine and only then loads "A", so that this load is the first one the run sees. Buttons write
 * into one log owned by the fixture, which therefore spans scene changes. Times in it count from
 * the start of the button's own screen, as the times in a script section do.
 */
#include "game/scenes/ScriptedRun.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/PointerHandler.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/UiRect.h"

using Com::Quenby::Ostral::SceneScript;
using Com::Quenby::Ostral::ScriptedRun;

namespace {

// What the buttons of the test screens received, with the scene time of each.
struct Received {
    // The two lists grow together: times[i] belongs to events[i].
    std::vector<std::string> events;
    std::vector<double> times;
};

// A button that logs its taps and drags and remembers when its screen started.
class Recorder : public engine::Component, public engine::PointerHandler {
public:
    explicit Recorder(Received& received) : received_(received) {}
    // Every load builds new buttons, so a second visit to "A" counts from zero again and its log
    // times compare directly with the script's.
    void start() override { started_ = engine().time().time(); }
    void onPointerTap(const engine::PointerEvent&) override { add("tap"); }
    void onBeginDrag(const engine::PointerEvent&) override { add("begin"); }
    void onEndDrag(const engine::PointerEvent&) override { add("end"); }

private:
    void add(const char* what) {
        received_.events.push_back(gameObject().name() + " " + what);
        received_.times.push_back(engine().time().time() - started_);
    }
    Received& received_;
    double started_ = 0.0;
};

// Screens "A" and "B": buttons "One" and "Two", a text field, a button out
// of sight and one under "One"'s twin.
class ScriptedRunTest : public ::testing::Test {
protected:
    ScriptedRunTest() : engine_(Options()) {
        // Both names share one build function, so a press on "One" or "Two" works on either screen
        // and only the script's section decides which is pressed.
        for (const char* name : {"A", "B"})
            engine_.scenes().registerScene(name, [this](engine::Scene& s) { Build(s); });
    }
    // Static because it runs in the constructor's initializer list, before engine_ and the members
    // after it exist.
    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.logToStderr = false;
        return o;
    }
    void Build(engine::Scene& s) {
        auto& cam = s.createObject("Main Camera");
        cam.setTag(engine::Camera::kMainTag);
        cam.setLocalPosition({0.0f, 0.0f, -10.0f});
        cam.addComponent<engine::Camera>();
        Button(s, "One", {-4.0f, 0.0f, 0.0f});
        Button(s, "Two", {4.0f, 0.0f, 0.0f});
        // At x = 40 it lies far outside the camera's view, which makes it the object that exists
        // but cannot be pressed.
        Button(s, "Away", {40.0f, 0.0f, 0.0f});
        Button(s, "Many", {0.0f, 1.5f, 0.0f});
        Button(s, "Under", {0.0f, 3.0f, 0.0f});
        // Same place as "Under" but at z = -1, nearer the camera at z = -10, so a press there
        // meets this one first.
        Button(s, "Cover", {0.0f, 3.0f, -1.0f});
        auto& field = s.createObject("Field");
        field.setLocalPosition({0.0f, -3.0f, 0.0f});
        field.addComponent<engine::UiRect>().setSize({4.0f, 1.0f});
        // Each load replaces this pointer, so it refers to the field of the screen built last.
        field_ = &field.addComponent<engine::TextField>();
    }
    void Button(engine::Scene& s, const char* name, engine::Vec3 at) {
        auto& o = s.createObject(name);
        o.setLocalPosition(at);
        o.addComponent<engine::UiRect>().setSize({2.0f, 1.0f});
        o.addComponent<Recorder>(received_);
    }
    // Attach has to come before loadNow, or the run would miss the first load of "A" and its
    // section. The screens must be registered by then too, as Attach refuses sections whose scene
    // is unknown.
    void Start(const std::string& text) {
        std::istringstream in(text);
        run_.emplace(SceneScript::Parse(in, "t.script"));
        run_->Attach(engine_);
        engine_.scenes().loadNow("A");
    }
    // Plays the script on "A" for that many frames (none: until it quits).
    nlohmann::json Play(const std::string& text, std::optional<std::uint64_t> frames) {
        Start(text);
        engine_.run(frames);
        return run_->Report(engine_);
    }

    engine::Engine engine_;
    Received received_;
    engine::TextField* field_ = nullptr;
    std::optional<ScriptedRun> run_;
};

TEST_F(ScriptedRunTest, PressesTheNamedObjectAtItsTimeSinceTheSceneStarted) {
    // The engine makes 30 frames a second, so 60 frames last 2 s and leave both actions time to
    // happen. The object pressed first is the one with the earlier time.
    auto report = Play("@A\n0.5 press Two\n1 press One\n", 60);
    ASSERT_EQ(received_.events, (std::vector<std::string>{"Two tap", "One tap"}));
    EXPECT_NEAR(received_.times[0], 0.5, 1e-6);
    EXPECT_NEAR(received_.times[1], 1.0, 1e-6);
    EXPECT_EQ(report["scene"], "A");
    EXPECT_EQ(report["scenes"], nlohmann::json::array({"A"}));
    EXPECT_EQ(report["frames"], 60);
    EXPECT_EQ(report["quit"], false);
    EXPECT_TRUE(report["battles"].empty());
    EXPECT_TRUE(report["errors"].empty());
    EXPECT_FALSE(run_->failed());
}

TEST_F(ScriptedRunTest, EachLoadOfASceneTakesItsNextSection) {
    engine_.scenes().registerScene("C", [](engine::Scene&) {});
    Start("@A\n0.1 press One\n@B\n0.1 press Two\n@A\n0.2 press Two\n");
    // Ten frames are a third of a second, enough for the latest action, at 0.2 s, to come before
    // the next load. "C" has no section: it adds no events but still appears among the report's
    // scenes. Three rounds and the last run make the 40 frames.
    for (const char* next : {"B", "A", "C"}) {
        engine_.run(10);
        engine_.scenes().loadNow(next);
    }
    engine_.run(10);
    EXPECT_EQ(received_.events, (std::vector<std::string>{"One tap", "Two tap", "Two tap"}));
    EXPECT_NEAR(received_.times[2], 0.2, 1e-6);
    auto report = run_->Report(engine_);
    EXPECT_EQ(report["scenes"], nlohmann::json::array({"A", "B", "A", "C"}));
    EXPECT_EQ(report["scene"], "C");
    EXPECT_EQ(report["frames"], 40);
}

TEST_F(ScriptedRunTest, RepetitionsInterleaveAsIfWrittenOutAndComeWhenDue) {
    // "One" is due at 0, 1 and 2 s and "Two" at 1 s. At 1 s both are due and the earlier line goes
    // first, which gives One, One, Two, One. The 90 frames last 3 s.
    Play("@A\n0 repeat 3 1 press One\n1 press Two\n0.5 repeat 100000 0 press Many\n", 90);
    std::vector<std::string> order;
    int many = 0;
    // The 100000 taps on "Many" share a single due time; they are counted apart so that the order
    // of the others stays readable.
    for (const auto& e : received_.events) {
        if (e == "Many tap")
            ++many;
        else
            order.push_back(e);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"One tap", "One tap", "Two tap", "One tap"}));
    EXPECT_EQ(many, 100000);
}

TEST_F(ScriptedRunTest, ActionsThatCannotActAreErrorsAndTheRunGoesOn) {
    auto report = Play(
        "@A\n0.1 press Nobody\n0.2 press Away\n0.3 press Under\n0.4 type abc\n0.5 key Return\n"
        "0.6 drag Nobody 10,10\n0.7 tap 1\n0.8 press One\n",
        60);
    EXPECT_EQ(received_.events, (std::vector<std::string>{"One tap"}));
    EXPECT_TRUE(run_->failed());
    struct Expected {
        int line;
        const char* error;
    };
    const Expected expected[] = {
        {2, "no active object named 'Nobody'"}, {3, "'Away' is not on the screen"},
        {4, "'Under' is covered by 'Cover'"},   {5, "no text field has the focus"},
        {6, "no text field has the focus"},     {7, "no active object named 'Nobody'"},
        {8, "no battle on this screen"},
    };
    // Must be an ASSERT: the loop below indexes the report by the expected count and would run
    // past a shorter list.
    ASSERT_EQ(report["errors"].size(), std::size(expected)) << report.dump();
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(report["errors"][i]["scene"], "A");
        EXPECT_EQ(report["errors"][i]["line"], expected[i].line);
        EXPECT_EQ(report["errors"][i]["error"], expected[i].error);
    }
    // The report keeps the action as the script wrote it, time included.
    EXPECT_EQ(report["errors"][0]["action"], "0.1 press Nobody");
}

TEST_F(ScriptedRunTest, TypesAndKeysIntoTheFocusedFieldAndDragsBetweenEnds) {
    // The press gives the field the focus that type and key depend on. The extra blank before the
    // text is dropped while the one inside it stays, so "hello world" less one character is "hello
    // worl". The drag mixes both kinds of end, an object's name and a point X,Y.
    Play("@A\n0.1 press Field\n0.2 type  hello world\n0.3 key Backspace\n0.4 drag One 1000,360\n", 30);
    EXPECT_EQ(field_->text(), "hello worl");
    EXPECT_TRUE(field_->editing());
    // A drag is not also a tap, so "One tap" must be absent.
    EXPECT_EQ(received_.events, (std::vector<std::string>{"One begin", "One end"}));
    // The drag takes six frames after its press.
    EXPECT_NEAR(received_.times[1] - 0.4, 6.0 / 30.0, 1e-6);
    EXPECT_FALSE(run_->failed());
}

TEST_F(ScriptedRunTest, QuitEndsTheRunAndIsNotTheApplicationQuittingByItself) {
    // With no frame count, only the quit action ends this run. At 30 frames a second 0.5 s is 15
    // frames, so the press at 1 s is never reached.
    auto report = Play("@A\n0.5 quit\n1 press One\n", std::nullopt);
    EXPECT_TRUE(received_.events.empty());
    EXPECT_EQ(report["frames"], 15);  // the run ends before the frame at 0.5 s
    EXPECT_EQ(report["quit"], false);
}

TEST_F(ScriptedRunTest, ASectionForAnUnknownSceneIsRefused) {
    std::istringstream in("@Nowhere\n1 quit\n");
    // Parsing takes any section name; only Attach has an engine whose scenes it can ask.
    ScriptedRun run(SceneScript::Parse(in, "t.script"));
    try {
        run.Attach(engine_);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "section @Nowhere: there is no scene of that name");
    }
}

}  // namespace
