#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "game/battle/BattleInput.h"
#include "game/core/RecordFile.h"
#include "game/core/StageEntity.h"
#include "game/menus/MenuFixture.h"
#include "game/progression/BtnStage.h"

namespace testsupport {

// The top menu headless, with a calendar the test moves.
class TopmenuTest : public MenuTest {
protected:
    using Config = Com::Quenby::Ostral::Config;

    TopmenuTest() {
        auto clock =
            std::make_unique<engine::SettableClock>(engine::Clock::TimePoint{std::chrono::hours(24 * 365 * 57)});
        clock_ = clock.get();
        engine_.setClock(std::move(clock));
    }

    // The stage button standing in `slot` (active or not).
    Com::Quenby::Ostral::Button::BtnStage& InSlot(int slot) {
        for (int k = 1; k <= 4; ++k) {
            auto* b = FindAny("BtnStage" + std::to_string(k)).getComponent<Com::Quenby::Ostral::Button::BtnStage>();
            if (b->GetIndex() == slot) return *b;
        }
        ADD_FAILURE() << "no stage button in slot " << slot;
        return *FindAny("BtnStage1").getComponent<Com::Quenby::Ostral::Button::BtnStage>();
    }
    std::string SlotText(int slot) { return InSlot(slot).stageText->text(); }
    bool SlotShown(int slot) { return InSlot(slot).gameObject().activeInHierarchy(); }
    // A tap at the centre of the button in `slot`, queued for the next frame.
    void QueueTapSlot(int slot) {
        ASSERT_TRUE(Com::Quenby::Ostral::BattleInput::Tap(*engine_.scene(), InSlot(slot).gameObject()));
    }
    void TapSlot(int slot) {
        QueueTapSlot(slot);
        Frames(1);
    }
    // Frames for `seconds` of menu time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * engine_.time().targetFrameRate() + 0.5)); }
    int StagesInData() {
        return static_cast<int>(
            Com::Quenby::Ostral::Utility::RecordFile::Load<Com::Quenby::Ostral::Entity::StageEntity>(
                engine_.resources(), Com::Quenby::Ostral::Entity::StageEntity::PathStageInfo)
                .size());
    }
    // The stored progress of `place`: stage `max` unlocked, `last` selected.
    static void Progress(std::uint8_t place, int max, int last) {
        while (Config::GetMaxPlayStageNo(place) < max) Config::AddMaxPlayStageNo(place);
        Config::SetLastPlayStageNo(last, place);
    }

    engine::SettableClock* clock_ = nullptr;
};

}  // namespace testsupport
