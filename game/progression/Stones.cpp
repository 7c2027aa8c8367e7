#include "game/progression/Stones.h"

#include <chrono>
#include <string>

#include "engine/TextLabel.h"
#include "game/core/Const.h"
#include "game/progression/TopStages.h"

namespace Com::Quenby::Ostral {

namespace {
const auto kPeriod = std::chrono::duration_cast<Config::DateTime::duration>(
    std::chrono::duration<double, std::ratio<60>>(Const::IncreaseIntervalTime));
}

void Stones::start() {
    Draw();
    startDateAndTime = Config::GetStartDateAndTime();
}

void Stones::update() {
    // A clock moved back leaves the origin ahead: nothing until it passes it.
    if (startDateAndTime + kPeriod >= Config::LocalNow()) return;
    const bool add = Config::GetNumOfSummonStone() <= Const::MaxNumOfSummonStone - 1;
    if (add) {
        Config::AddNumOfSummonStone(1);
        Draw();
        if (topStages) topStages->RefreshButtons();
    }
    // The period is used whether or not it gave a stone: no stone is held
    // back while the count is full.
    startDateAndTime += kPeriod;
    // Stored whenever a stone was given and once the catch-up is done, so no
    // period gives a second stone on a later visit, without a profile write
    // for every period of a long absence.
    if (add || startDateAndTime + kPeriod >= Config::LocalNow()) Config::SetStartDateAndTime(startDateAndTime);
}

void Stones::Draw() {
    if (NumOfStoneString) NumOfStoneString->setText("×" + std::to_string(Config::GetNumOfSummonStone()));
}

}  // namespace Com::Quenby::Ostral
