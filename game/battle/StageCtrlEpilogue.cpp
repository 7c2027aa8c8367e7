// StageCtrl: the end of the battle (outcome, score, profile, result panel,
// upload).
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/Tween.h"
#include "game/battle/StageCtrl.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/network/PostResult.h"
#include "game/unit/UnatA.h"

namespace Com::Quenby::Ostral {

namespace {

// Does nothing for a null object, so callers can pass optional scene references unchecked. The
// text is set before the object is activated, and is skipped if the object has no TextLabel.
void Show(engine::GameObject* o, const std::string* text = nullptr) {
    if (!o) return;
    if (text)
        if (auto* label = o->getComponent<engine::TextLabel>()) label->setText(*text);
    o->setActive(true);
}

}  // namespace

void StageCtrl::ToEpilogue() {
    // Called by a falling base and by the clock; only the first call ends it.
    if (isEpilogue) return;
    // Lives until the function returns, so each Config write below belongs to the batch, down to
    // the start date at the end.
    const Config::Batch profileWrites;  // the battle's end reaches the profile whole, or not at all
    Config::AddBattleNumOfTimes();

    // Units and bases stop where they are.
    for (const char* tag : {Const::TagAlly, Const::TagEnemy})
        for (engine::GameObject* o : GetUnits(tag)) engine::Tween::stopAll(*o);

    const std::uint8_t place = Config::GetPlaceNo();
    // These starting values stand for a draw. The last branch leaves vdCd and clip alone, so
    // changing them here changes what a draw sends and plays.
    const char* vdCd = "0";
    std::int32_t clip = 2;
    std::string result;
    // The player is tested before the boss, so if both are down the battle counts as a loss.
    if (Unit::UnatA::IsDown(player)) {
        vdCd = "2";
        clip = 3;
        Config::AddDefeatNumOfTimes();
        ScrollStage(-rangeX, -rangeX, -rangeX);
        result = Const::LabelLoss;
        Show(resultString, &result);
        // A loss adds a tenth of destroyPoint to the expPoint already gathered and a draw adds a
        // fifth: 100 gives 10 here and 20 there.
        expPoint += destroyPoint / 10;
    } else if (Unit::UnatA::IsDown(boss)) {
        vdCd = "1";
        clip = 1;
        // Must come before the count is read back below, so that wins includes this victory.
        Config::AddVictoryPerStageNumOfTimes(place, stageNo);
        // Only a win on the furthest stage opened so far, and below the limit, opens another;
        // replaying an earlier stage does not.
        if (stageNo == Config::GetMaxPlayStageNo(place) && stageNo < Const::LimitPlayStage) {
            Config::AddMaxPlayStageNo(place);
            Config::OnToNewStageFlg();
        }
        ScrollStage(rangeX, 5.778724f, 2.066361f);
        result = Const::LabelWin;
        Show(resultString, &result);

        const std::int32_t wins = Config::GetVictoryPerStageNumOfTimes(place, stageNo);
        const std::int32_t s = timeBonus * (destroyPoint + Const::VictoryPoint);
        // Replaces expPoint instead of adding to it, and shrinks with each repeat win: s = 1000
        // gives 1000, then 500, then 333 by integer division. The test on wins prevents dividing
        // by zero.
        expPoint = wins > 0 ? s / wins : s;

        // Only the first win on a stage raises the place's victory count, and that raised count
        // selects the unit to release.
        if (wins == 1) {
            Config::AddVictoryNumOfTimes(place);
            if (auto code = Config::GetReleaseUnitCode(place, Config::GetVictoryNumOfTimes(place))) {
                if (newUnitIcon) {
                    std::string sprite = std::string(Const::CodePd) + *code + Const::Vari00;
                    if (!unitIconAtlas.empty()) sprite = unitIconAtlas + "/" + sprite;
                    if (auto* r = newUnitIcon->getComponent<engine::SpriteRenderer>()) {
                        r->setSprite(sprite);
                        r->setColor(engine::Color::white());
                    }
                    newUnitIcon->setActive(true);
                }
                // Outside the icon check, so the unit is announced and recorded even when there is
                // no icon object.
                std::string label = Const::LabelNewUnit;
                Show(newUnitString, &label);
                Config::AddSelectableUnit(*code);
                Config::AddActiveUnitIfAbsent(*code);
            }
        }
    } else {
        Config::AddDefeatNumOfTimes();
        result = Const::LabelDraw;
        Show(resultString, &result);
        expPoint += destroyPoint / 5;
        engine().log().debug("VictoryPerStageNumOfTimes={}", Config::GetVictoryPerStageNumOfTimes(place, stageNo));
    }
    // The music plays the outcome's clip once; the player answers "SetClip"
    // (int: clip number, float: 1 to loop).
    if (bgmCtrl) {
        engine::EventArgs args;
        args.intValue = clip;
        args.floatValue = 0.0f;
        bgmCtrl->sendEvent("SetClip", args);
    }
    resultClip = clip;

    Show(panel);
    std::string amount = std::to_string(expPoint);
    Show(amountString, &amount);
    Show(getString);
    Show(expString);

    // expPoint is final by now: the same amount is shown, added to the profile and sent.
    Config::AddAccumulateScore(expPoint);

    if (!postResult) postResult = gameObject().getComponent<Network::PostResult>();
    // The fraction of a second is dropped: 83.9 is sent as 83.
    const auto plyTime = static_cast<std::int32_t>(std::trunc(engine().time().time() - elapsedTime));
    if (postResult) postResult->SendForm(expPoint, plyTime, vdCd);

    Config::SetStartDateAndTime(Config::LocalNow());
    isEpilogue = true;
}

}  // namespace Com::Quenby::Ostral
