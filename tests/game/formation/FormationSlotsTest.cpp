/*
 * Plays scripted drags on the formation screen and compares the slots shown, the stored formation
 * and the grey state of the roster icons. A test stores a profile, loads the scene, which plays
 * its next script section, and looks at the result once enough frames have run. The profile has to
 * be stored before the load, and the script sections must be in the same order as the cases that
 * use them. The last test carries the result through a restart into the battle scene.
 */
#include <string>
#include <vector>

#include "game/battle/BattleUnit.h"
#include "game/core/Config.h"
#include "game/formation/FormationFixture.h"

using Com::Quenby::Ostral::Config;

namespace {

using testsupport::FormationTest;

// Icons are numbered from 1 in this order, so SelectableUnit3 is 01004.
const std::vector<std::string> kRoster = {"01002", "01003", "01004", "01005"};

TEST_F(FormationTest, AFreshProfileShowsTheStartingUnitAndFourEmptySlotsAndWritesNothing) {
    Load("Formation");
    EXPECT_EQ(Slots(), "01002,99001,99001,99001,99001");
    EXPECT_EQ(Sprite("AvailableUnit2"), "Icons/pd9900100");
    // The stored text stays the bare starting unit. The 99001 codes that fill the empty slots are
    // only shown, not written back by opening the screen.
    EXPECT_EQ(Config::GetAvailableUnit(), "01002");
    const float xs[] = {-4.3f, -2.15f, 0.0f, 2.15f, 4.3f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Find("AvailableUnit" + std::to_string(i + 1)).localPosition().x, xs[i], 1e-5);
    // The starting unit is in the formation: grey.
    EXPECT_TRUE(Icon(1).GetSelected());
}

TEST_F(FormationTest, DropsFillTheLeftmostEmptySlotReplaceOrChangeNothing) {
    struct Case {
        std::string name;
        std::string formation;  // stored before
        std::vector<std::string> hired;
        // A scene object's name or, as a drop target, a screen position.
        std::string from, to;    // drag ends
        std::string slots;       // shown and stored after
        // One entry for each roster icon, in roster order.
        std::vector<bool> grey;  // the roster icons' in-formation state after
    };
    const std::vector<std::string> all = kRoster;
    // A drop on empty slot 4 lands in slot 2, the leftmost empty one. Dropping 01004 on slot 1
    // replaces 01002, whose icon stops being grey. In the other four cases the row must stay as it
    // was.
    const Case cases[] = {
        {"an empty slot fills the leftmost",
         "01002,99001,99001,99001,99001",
         all,
         "SelectableUnit2",
         "AvailableUnit4",
         "01002,01003,99001,99001,99001",
         {true, true, false, false}},
        {"an occupied slot is replaced",
         "01002,01003,99001,99001,99001",
         all,
         "SelectableUnit3",
         "AvailableUnit1",
         "01004,01003,99001,99001,99001",
         {false, true, true, false}},
        {"a unit in the row stays put",
         "01002,01003,99001,99001,99001",
         all,
         "SelectableUnit2",
         "AvailableUnit1",
         "01002,01003,99001,99001,99001",
         {true, true, false, false}},
        {"a unit in the row onto an empty slot",
         "01002,01003,99001,99001,99001",
         all,
         "SelectableUnit1",
         "AvailableUnit5",
         "01002,01003,99001,99001,99001",
         {true, true, false, false}},
        {"an unhired unit is refused",
         "01002,99001,99001,99001,99001",
         {"01002", "01003"},
         "SelectableUnit3",
         "AvailableUnit2",
         "01002,99001,99001,99001,99001",
         {true, false, false, false}},
        {"a drop outside the slots",
         "01002,99001,99001,99001,99001",
         all,
         "SelectableUnit2",
         "640,700",
         "01002,99001,99001,99001,99001",
         {true, false, false, false}},
    };
    std::vector<std::string> scripts;
    for (const Case& c : cases) scripts.push_back("0.3 drag " + c.from + " " + c.to + "\n");
    // The sections are attached once for all cases; each Open below uses up the next one.
    Scripts(scripts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(kRoster, c.hired, c.formation);
        Open(1.0);
        // A script step that failed would also leave the slots unchanged, and the cases that
        // expect no change would pass for the wrong reason.
        EXPECT_FALSE(ScriptFailed());
        EXPECT_EQ(Slots(), c.slots);
        // What the slots show is what is stored (once anything changed).
        if (c.slots != c.formation)
            EXPECT_EQ(Config::GetAvailableUnit(), c.slots);
        else
            EXPECT_EQ(Config::GetAvailableUnit(), c.formation);
        for (std::size_t i = 0; i < c.grey.size(); ++i)
            EXPECT_EQ(Icon(static_cast<int>(i) + 1).GetSelected(), c.grey[i]) << i;
        // The ghost is parked once the drag ends.
        EXPECT_EQ(Find("DragUnit").worldPosition(), (engine::Vec3{0.0f, 0.0f, 1.0f}));
    }
}

TEST_F(FormationTest, OnlyAHiredIconOutOfTheFormationDragsItsGhostAndShowsTheMark) {
    struct Case {
        int icon;
        bool drags;
    };
    // 01002 in the formation, 01003 hired, 01004 not hired.
    const Case cases[] = {{1, false}, {2, true}, {3, false}};
    std::vector<std::string> scripts;
    // The press comes first because the mark belongs to a selected icon; the drag follows 0.3
    // seconds later and ends at a plain screen position.
    for (const Case& c : cases)
        scripts.push_back("0.2 press SelectableUnit" + std::to_string(c.icon) + "\n0.5 drag SelectableUnit" +
                          std::to_string(c.icon) + " 640,80\n");
    Scripts(scripts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        Store(kRoster, {"01002", "01003"}, "01002");
        // Select the icon, then look halfway through the drag (its pointer still down).
        Open(0.5 + 3.0 / 30.0);
        // Read while the drag is still under way; after the release the ghost is parked again for
        // all three icons.
        const engine::Vec3 ghost = Find("DragUnit").worldPosition();
        // A dragged ghost is drawn at depth -3, while a parked one lies at 1, so the depth alone
        // tells whether the drag took hold.
        EXPECT_EQ(ghost.z == -3.0f, c.drags);
        Run(0.4);
        EXPECT_EQ(Find("DragUnit").worldPosition(), (engine::Vec3{0.0f, 0.0f, 1.0f}));
        EXPECT_EQ(Shown("MarkDragDrop"), c.drags);
    }
}

TEST_F(FormationTest, TheFormationSurvivesARestartAndTheBattleShowsIt) {
    // Comes before Store, since it replaces the preferences that Store writes to.
    UseProfileFile();
    Store(kRoster, kRoster, "01002");
    // The first drag puts 01004 into the empty second slot. The second puts 01005 over 01002 in
    // the first, giving 01005,01004 and leaving 01002 out of the row.
    Play("0.3 drag SelectableUnit3 AvailableUnit2\n1.0 drag SelectableUnit4 AvailableUnit1\n", 2.0);
    EXPECT_EQ(Config::GetAvailableUnit(), "01005,01004,99001,99001,99001");
    // The store is dropped and read again from disk, so what follows cannot come from values held
    // in memory.
    Restart();
    EXPECT_EQ(Slots(), "01005,01004,99001,99001,99001");
    EXPECT_FALSE(Icon(1).GetSelected());
    EXPECT_TRUE(Icon(3).GetSelected());
    EXPECT_TRUE(Icon(4).GetSelected());
    // The battle's summon buttons are built from the stored formation.
    Load("BattleStage");
    Frames(2);
    std::vector<std::string> shown;
    // Objects without the component are skipped. The comparison below relies on the scene listing
    // the buttons in slot order, and the empty slots have buttons too.
    for (auto* o : engine_.scene()->objects())
        if (auto* b = o->getComponent<Com::Quenby::Ostral::BattleUnit>()) shown.push_back(b->GetUnitCode());
    EXPECT_EQ(Join(shown), "01005,01004,99001,99001,99001");
}

}  // namespace
