/*
 * Checks the line of units that walk across the title screen: which codes it takes in, how fast
 * one walker crosses and when the next follows, and that each code gets a turn. The fixture's
 * helpers read the StartScene component of the loaded scene, so "Start" must be loaded before they
 * are used. The walker is resolved afresh on each call and is null while nobody walks.
 */
#include <set>
#include <string>

#include "engine/Animator.h"
#include "game/core/Const.h"
#include "game/menus/MenuFixture.h"
#include "game/ui/StartScene.h"

using Com::Quenby::Ostral::Config;
using Com::Quenby::Ostral::Const;
using Com::Quenby::Ostral::StartScene;

namespace {

class ParadeTest : public testsupport::MenuTest {
protected:
    StartScene& Parade() { return *Find("StartScene").getComponent<StartScene>(); }
    engine::GameObject* Walker() { return engine_.scene()->resolve(Parade().unit); }
    // elapsedTime holds a moment on the engine clock, not a duration, so it is subtracted from the
    // current time.
    double SinceStart() { return engine_.time().time() - Parade().elapsedTime; }
};

TEST_F(ParadeTest, OnlyUnitsThatCanWalkAreInTheParade) {
    Load("Start");
    const auto& codes = Parade().unitCodes;
    ASSERT_EQ(StartScene::ParadeCodes().size(), 21u);
    EXPECT_EQ(StartScene::ParadeCodes().back(), "03008");
    for (const std::string& code : StartScene::ParadeCodes()) {
        SCOPED_TRACE(code);
        const bool walks = engine_.templates().exists("unat" + code + "00") && Config::GetMoveSpeed(code) > 0.0f;
        // Counting, rather than finding, also catches a code that was taken in twice.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), code), walks ? 1 : 0);
    }
    EXPECT_FALSE(codes.empty());
}

TEST_F(ParadeTest, AfterTheFirstSecondOneWalkerAtATimeCrossesAtHalfItsSpeed) {
    Load("Start");
    Parade().unitCodes = {"01002"};
    const float speed = Config::GetMoveSpeed("01002");
    ASSERT_GT(speed, 0.0f);
    while (SinceStart() <= 1.0) {
        EXPECT_EQ(Walker(), nullptr) << SinceStart();
        Frames(1);
    }
    // The first frame past one second.
    engine::GameObject* walker = Walker();
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->compareTag(Const::TagAlly));
    ASSERT_NE(walker->find("Figure/Ally"), nullptr);
    EXPECT_TRUE(walker->find("Figure/Ally")->activeInHierarchy());  // in the ally look
    // The way from x 13 to -13 is 26 units. A unit of speed 2 walks it at 1 unit a second, in 26
    // seconds.
    const double crossing = 26.0 / (0.5 * speed);
    // It entered at x 13 and has made its first step.
    EXPECT_NEAR(walker->worldPosition().x, 13.0f - 26.0f / crossing / 30.0f, 1e-4);
    ASSERT_NE(Parade().animator, nullptr);
    EXPECT_TRUE(Parade().animator->getBool(Const::AniParamIsForward));
    const double entered = engine_.time().time();
    // Stops 0.1 seconds early, while the same walker must still be there.
    while (engine_.time().time() - entered < crossing - 0.1) {
        ASSERT_EQ(Walker(), walker);
        Frames(1);
    }
    EXPECT_LT(walker->worldPosition().x, -12.8f);
    // It leaves at the end of its crossing, and the next comes in the frame after.
    Frames(3);
    ASSERT_NE(Walker(), nullptr);
    EXPECT_NE(Walker(), walker);
    EXPECT_NEAR(engine_.time().time() - entered, crossing + 1.0 / 30.0, 2.0 / 30.0);
}

TEST_F(ParadeTest, EveryUnitOfTheParadeComesInTurn) {
    Load("Start");
    Frames(31);
    std::set<std::string> seen;
    for (int i = 0; i < 400 && Walker(); ++i) {
        const std::string name = Walker()->name();
        seen.insert(name);
        // Ending the walk by hand saves waiting out each crossing.
        Parade().OncompleteMove();  // as if it had arrived
        Frames(2);
    }
    std::set<std::string> all;
    for (const auto& code : Parade().unitCodes) all.insert("unat" + code + "00");
    EXPECT_EQ(seen, all);
}

}  // namespace
