/*
 * Checks what the engine does around a frame: the order in which input from two queues reaches the
 * scene, and hooks that run before a frame and can stop the run. Both tests collect short strings
 * that hold the frame number, so one comparison covers order and timing.
 */
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::InputEvent;

// Records the input each frame hands the scene.
class InputRecorder : public engine::Component {
public:
    explicit InputRecorder(std::vector<std::string>& log) : log_(log) {}
    void update() override {
        for (const auto& e : scene().inputEvents())
            log_.push_back(std::to_string(engine().time().frameCount()) + " " + std::to_string(e.pointerId));
    }

private:
    std::vector<std::string>& log_;
};

InputEvent Pointer(int id) {
    InputEvent e;
    e.type = InputEvent::Type::PointerDown;
    // The id tells the events apart in the log.
    e.pointerId = id;
    return e;
}

class EngineRunTest : public testsupport::EngineTest {};

TEST_F(EngineRunTest, QueuedInputComesWithTheNextFrameAfterTheBackendsOwn) {
    std::vector<std::string> log;
    scene().createObject("recorder").addComponent<InputRecorder>(log);
    frames(1);  // started
    engine_.queueInput(Pointer(7));
    // Queued between 7 and 8 but expected first, because the backend's own events go ahead of
    // those from queueInput().
    static_cast<engine::HeadlessBackend&>(engine_.backend()).queue(Pointer(1));
    engine_.queueInput(Pointer(8));
    // The second of these frames must add no line, since an event is delivered once.
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"2 1", "2 7", "2 8"}));
}

TEST_F(EngineRunTest, BeforeFrameHooksRunBeforeEveryFrameAndMayEndTheRun) {
    std::vector<std::string> calls;
    engine_.onBeforeFrame([&] { calls.push_back("a" + std::to_string(engine_.time().frameCount())); });
    engine_.onBeforeFrame([&] {
        calls.push_back("b" + std::to_string(engine_.time().frameCount()));
        if (engine_.time().frameCount() == 2) engine_.quit();
    });
    // The limit of ten is not reached: the hooks are called a third time at count 2, where quit()
    // ends the run.
    engine_.run(10);
    // The hook that quit before frame 3 kept it from running.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));
    EXPECT_EQ(engine_.time().frameCount(), 2u);
}

}  // namespace
