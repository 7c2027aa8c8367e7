#pragma once

namespace Com::Quenby::Ostral {

// Key texts of the profile store. A per-place key has the two-digit place
// number appended; a per-place-and-unit key the place text and then the unit
// code; a per-place-and-stage key the place and then the stage as four digits.
struct ProfileKey {
    static constexpr const char* TerminalId = "terminalid";
    static constexpr const char* TermsOfServiceAgree = "termsofserviceagree";
    static constexpr const char* SelectedPlaceNo = "selectedplaceno";
    static constexpr const char* EnemyPlaceNo = "enemyplaceno";
    static constexpr const char* SelectableUnits = "selectableunits";
    static constexpr const char* ActiveUnits = "activeunits";
    static constexpr const char* AvailableUnits = "availableunits";
    static constexpr const char* AccScore = "accscore";
    static constexpr const char* BattleNumOfTimes = "battlenumoftimes";
    static constexpr const char* DefeatNumOfTimes = "defeatnumoftimes";
    static constexpr const char* VictoryNumOfTimes = "victorynumoftimes";
    static constexpr const char* VictoryPerStageNumOfTimes = "victoryperstagenumoftimes";
    static constexpr const char* MaxPlayStageNo = "maxplaystageno";
    static constexpr const char* LastPlayStageNo = "lastplaystageno";
    static constexpr const char* MaxNumOfSummons = "maxnumofsummons";
    static constexpr const char* IncreaseCount = "increasecount";
    static constexpr const char* SeVolume = "sevolume";
    static constexpr const char* BgmVolume = "bgmvolume";
    static constexpr const char* LangMode = "langmode";
    static constexpr const char* ToNewStageFlg = "tonewstageflg";
    static constexpr const char* StrNotice = "strnotice";
    static constexpr const char* DateTimeNotice = "datetimenotice";
    static constexpr const char* LastDateNotice = "lastdatenotice";
    static constexpr const char* NumOfSummonStone = "numofsummonstone";
    static constexpr const char* StartDateAndTime = "startdateandtime";
    static constexpr const char* TutorialFlg = "tutorialflg";
};

}  // namespace Com::Quenby::Ostral
