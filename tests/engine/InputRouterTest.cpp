/*
 * Drives pointer input through a headless engine and checks which object's handler is told what,
 * and in what order. Tests build objects in front of a camera, turn world points into screen
 * points and queue pointer events, which are handled once a frame is run. Recorder components then
 * append a line per callback to one log shared by the whole test, so the log shows the order
 * across objects as well as within one. Expected logs are exact: a missing, extra or reordered
 * callback fails.
 */
#include "engine/InputRouter.h"

#include <gmock/gmock.h>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/PointerHandler.h"
#include "engine/UiRect.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

class PointerRecorder : public engine::Component, public engine::PointerHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
    void onPointerTap(const PointerEvent& e) override { add("tap", e); }
    void onBeginDrag(const PointerEvent& e) override { add("begin", e); }
    void onDrag(const PointerEvent& e) override { add("drag", e); }
    void onEndDrag(const PointerEvent& e) override { add("end", e); }
    void onDrop(const PointerEvent& e) override {
        add("drop", e);
        // add() must run first, since it pushes the entry that this line extends, giving for
        // example "slot drop icon".
        log_.back() += " " + (e.dragged ? e.dragged->name() : std::string("-"));
    }
    // A copy of the latest event, overwritten by each callback; after a drag step it holds the
    // drag, not the begin before it.
    PointerEvent last;

private:
    void add(const char* what, const PointerEvent& e) {
        last = e;
        log_.push_back(gameObject().name() + " " + what);
    }
    std::vector<std::string>& log_;
};

class InputRouterTest : public testsupport::EngineTest {
protected:
    InputRouterTest() {
        GameObject& cam = scene().createObject("camera");
        cam.setTag("MainCamera");
        // The camera sits at z -10 and the targets at larger z, so of two targets the one with the
        // smaller z is nearer.
        cam.setLocalPosition({0, 0, -10});
        camera = &cam.addComponent<engine::Camera>();
    }
    GameObject& target(const std::string& name, Vec3 at, bool handler = true) {
        GameObject& o = scene().createObject(name);
        o.setLocalPosition(at);
        // The box reaches 1 unit from the object's centre on each side; the tap and drop points in
        // the tests rely on this.
        o.addComponent<engine::BoxCollider2D>().setSize({2, 2});
        if (handler) o.addComponent<PointerRecorder>(log);
        return o;
    }
    Vec2 screenOf(Vec3 world) { return camera->worldToScreen(world); }
    // Only queues the event, so a test must call frames() before it looks at the log. The cast is
    // unchecked and needs the fixture's backend to be the headless one.
    void send(InputEvent::Type type, Vec2 screen) {
        InputEvent e;
        e.type = type;
        e.screen = screen;
        static_cast<engine::HeadlessBackend&>(engine_.backend()).queue(e);
    }
    void down(Vec2 s) { send(InputEvent::Type::PointerDown, s); }
    void move(Vec2 s) { send(InputEvent::Type::PointerMove, s); }
    void up(Vec2 s) { send(InputEvent::Type::PointerUp, s); }
    void tapAt(Vec3 world) {
        down(screenOf(world));
        up(screenOf(world));
        frames(1);
    }

    engine::Camera* camera = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputRouterTest, TapGoesToTheNearestObjectWhicheverWasMadeFirst) {
    // Both creation orders are tried so that the result can't come from the order of creation. The
    // front box spans x -1 to 1 and the back one -0.5 to 1.5, so 0.2 hits both and 1.3 only the
    // back.
    for (bool frontFirst : {true, false}) {
        SCOPED_TRACE(frontFirst);
        GameObject* front = nullptr;
        GameObject* back = nullptr;
        if (frontFirst) front = &target("front", {0, 0, -1});
        back = &target("back", {0.5f, 0, 0});
        if (!frontFirst) front = &target("front", {0, 0, -1});
        tapAt({0.2f, 0.2f});
        EXPECT_THAT(log, ElementsAre("front tap"));
        log.clear();
        tapAt({1.3f, 0});  // only the one behind is there
        EXPECT_THAT(log, ElementsAre("back tap"));
        log.clear();
        scene().destroy(*front);
        scene().destroy(*back);
        frames(1);
    }
}

TEST_F(InputRouterTest, AnObjectWithoutAHandlerDoesNotBlock) {
    target("plain", {0, 0, -5}, false);
    target("button", {0, 0, 0});
    tapAt({0, 0});
    EXPECT_THAT(log, ElementsAre("button tap"));
}

TEST_F(InputRouterTest, SwitchedOffHandlersAndCollidersAreNotHit) {
    GameObject& front = target("front", {0, 0, -1});
    target("back", {0, 0, 0});
    // Each switch is turned back on before the next is turned off, so every tap has just one
    // reason to miss the front object.
    front.getComponent<PointerRecorder>()->setEnabled(false);
    tapAt({0, 0});
    front.getComponent<PointerRecorder>()->setEnabled(true);
    front.getComponent<engine::BoxCollider2D>()->setEnabled(false);
    tapAt({0, 0});
    front.getComponent<engine::BoxCollider2D>()->setEnabled(true);
    front.setActive(false);
    tapAt({0, 0});
    EXPECT_THAT(log, ElementsAre("back tap", "back tap", "back tap"));
}

TEST_F(InputRouterTest, MovementWithinTheThresholdIsStillATap) {
    target("button", {0, 0});
    Vec2 s = screenOf({0, 0});
    down(s);
    // The two axes add up to 12, so this also shows that the straight distance counts and not the
    // sum.
    move(s + Vec2{6, 6});  // 8.5 px: under the 10 px threshold
    up(s + Vec2{6, 6});
    frames(1);
    EXPECT_THAT(log, ElementsAre("button tap"));
}

TEST_F(InputRouterTest, MovementPastTheThresholdIsADragNotATap) {
    target("icon", {0, 0});
    Vec2 s = screenOf({0, 0});
    down(s);
    frames(1);
    move(s + Vec2{11, 0});
    frames(1);
    // Crossing the threshold gives the begin and the first drag in the same frame. The later
    // release at the last moved position adds an end but no further drag.
    EXPECT_THAT(log, ElementsAre("icon begin", "icon drag"));
    move(s + Vec2{30, 0});
    frames(1);
    up(s + Vec2{30, 0});
    frames(1);
    EXPECT_THAT(log, ElementsAre("icon begin", "icon drag", "icon drag", "icon end"));
}

TEST_F(InputRouterTest, DropGoesToTheObjectUnderThePointerNotTheDraggedOne) {
    target("slot", {4, 0, 0});
    target("other", {-4, 0, 0});
    GameObject& icon = target("icon", {0, 0, -1});
    down(screenOf({0, 0}));
    // At x 2 the pointer is between the icon, which ends at 1, and the slot, which starts at 3.
    move(screenOf({2, 0}));
    frames(1);
    // The icon is dragged along and lies in front of the slot when released.
    icon.setLocalPosition({4, 0, -1});
    move(screenOf({4, 0}));
    up(screenOf({4, 0}));
    frames(1);
    // The drop comes before the end, and the slot gets it although the icon is nearer to the
    // camera at that point.
    EXPECT_THAT(log, ElementsAre("icon begin", "icon drag", "icon drag", "slot drop icon", "icon end"));
}

TEST_F(InputRouterTest, DragEndingOverNothingHasNoDrop) {
    target("icon", {0, 0});
    down(screenOf({0, 0}));
    // Press, move and release share one frame here, and the drag still runs its full course.
    move(screenOf({6, 0}));
    up(screenOf({6, 0}));
    frames(1);
    EXPECT_THAT(log, ElementsAre("icon begin", "icon drag", "icon end"));
}

TEST_F(InputRouterTest, EventCarriesPositionsOnTheReceiversPlaneAndDelta) {
    GameObject& icon = target("icon", {0, 0, -2});
    Vec2 s = screenOf({0, 0});
    down(s);
    move(s + Vec2{72, 0});  // 72 px = 1 unit at size 5 on a 720 px screen
    frames(1);
    const PointerEvent& e = icon.getComponent<PointerRecorder>()->last;
    EXPECT_EQ(e.camera, camera);
    EXPECT_EQ(e.pressed, &icon);
    EXPECT_EQ(e.dragged, &icon);
    // The press position stays where the pointer went down, while delta and the world values
    // follow the move.
    EXPECT_EQ(e.pressScreenPosition, s);
    EXPECT_EQ(e.delta, (Vec2{72, 0}));
    EXPECT_NEAR(e.worldDelta.x, 1.0f, 1e-4f);
    EXPECT_NEAR(e.worldPosition.x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(e.worldPosition.z, -2.0f);
}

TEST_F(InputRouterTest, AChildsColliderReachesItsParentsHandler) {
    GameObject& button = scene().createObject("button");
    button.addComponent<PointerRecorder>(log);
    GameObject& picture = scene().createObject("picture", &button);
    picture.setLocalPosition({3, 0});
    picture.addComponent<engine::CircleCollider2D>().setRadius(1);
    tapAt({3, 0});
    // The child's circle covers x 2 to 4, so this tap hits nothing and the log keeps its single
    // entry.
    tapAt({0, 0});  // the parent has no shape of its own
    EXPECT_THAT(log, ElementsAre("button tap"));
}

TEST_F(InputRouterTest, ScreenRectanglesLieInFrontOfTheWorld) {
    target("world", {0, 0, -9});
    GameObject& ui = scene().createObject("ui");
    Vec2 s = screenOf({0, 0});
    // For a rectangle in screen space the position is in pixels. Its z of 5 is larger than the
    // world object's -9, yet the rectangle still wins.
    ui.setLocalPosition({s.x, s.y, 5});
    auto& rect = ui.addComponent<engine::UiRect>();
    rect.setSpace(engine::UiRect::Space::Screen);
    rect.setSize({100, 50});
    ui.addComponent<PointerRecorder>(log);
    tapAt({0, 0});
    // Half the height is 25 px, so 30 px is outside the rectangle, but at 72 px a unit it is only
    // about 0.42 units and still inside the world box.
    down(s + Vec2{0, 30});  // below the rectangle
    up(s + Vec2{0, 30});
    frames(1);
    EXPECT_THAT(log, ElementsAre("ui tap", "world tap"));
}

TEST_F(InputRouterTest, WorldRectangleIsATargetToo) {
    GameObject& o = scene().createObject("panel");
    o.setLocalPosition({-2, 1, 0});
    o.setLocalScale({2, 2, 1});
    o.addComponent<engine::UiRect>().setSize({1, 1});  // 2 x 2 units after scale
    o.addComponent<PointerRecorder>(log);
    // The panel spans x -3 to -1 and y 0 to 2, so this point is just inside its corner and the
    // next is 0.1 past its left edge.
    tapAt({-2.9f, 1.9f});
    tapAt({-3.1f, 1.0f});
    EXPECT_THAT(log, ElementsAre("panel tap"));
}

TEST_F(InputRouterTest, PressedObjectDestroyedMidDragGetsNothingMore) {
    GameObject& icon = target("icon", {0, 0});
    down(screenOf({0, 0}));
    move(screenOf({2, 0}));
    frames(1);
    scene().destroy(icon);
    frames(1);
    // Drops the begin and drag entries, and anything logged during the destruction itself; only
    // the later move and release are checked.
    log.clear();
    move(screenOf({3, 0}));
    up(screenOf({3, 0}));
    frames(1);
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
