#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The records the service keeps: plain values passed between the storage,
// the endpoints and the admin commands. Times are seconds since 1970 (UTC).
namespace service {

struct Notice {
    std::int64_t id = 0;
    int lang = 0;       // 0 Japanese, 1 English
    std::string stamp;  // identifies the notice to the game; compared for equality only
    std::string text;   // never contains '|'
    std::string code;   // gift code to redeem with the notice; empty for none
    std::int64_t created = 0;
    bool retired = false;
};

struct GiftCode {
    std::string code;
    std::int64_t stones = 0;
    bool singleUse = false;                // one grant in all; otherwise one per terminal
    std::optional<std::int64_t> usesLeft;  // grants still allowed; nullopt for no limit
    std::string expires;                   // last valid day "yyyy-MM-dd" (UTC); empty for never
    bool revoked = false;
    std::int64_t created = 0;
    std::int64_t redemptions = 0;  // grants made so far (read only)
};

struct Terminal {
    std::string tmnId;
    std::int64_t firstSeen = 0;
    std::int64_t lastSeen = 0;
    bool suspended = false;
    std::int64_t redemptions = 0;
    std::int64_t results = 0;
};

// Every field of a "/result" form, checked.
struct BattleResult {
    std::int64_t id = 0;
    std::string tmnId;
    std::string tmnTime;  // the device's local time as sent, "yyyy-MM-dd HH:mm:ss"
    std::int64_t plcNo = 0;
    std::int64_t stgNo = 0;
    std::int64_t score = 0;
    std::int64_t plyTime = 0;
    std::int64_t vdCd = 0;  // 1 win, 2 loss, 0 draw
    std::int64_t remStn = 0;
    std::int64_t received = 0;
};

struct RedeemRequest {
    std::string code;
    std::string tmnId;
    std::string address;
    std::int64_t now = 0;
    int failLimitTerminal = 20;  // unknown codes per terminal per hour before refusing
    int failLimitAddress = 100;  // unknown codes per address per hour before refusing
};

enum class RedeemOutcome {
    Granted,          // stones given
    AlreadyRedeemed,  // this terminal has this code already
    Unavailable,      // known, but expired, used up or revoked (not a guess)
    Unknown,          // no such code (counts towards the fail limits)
    Limited,          // too many unknown codes: refused without looking it up
    Suspended,        // the terminal is suspended
};

struct RedeemResult {
    RedeemOutcome outcome = RedeemOutcome::Unknown;
    std::int64_t stones = 0;
};

struct DayFigures {
    std::string day;  // "yyyy-MM-dd" (UTC) the results arrived
    std::int64_t players = 0;
    std::int64_t battles = 0;
};

struct StageFigures {
    std::int64_t plcNo = 0;
    std::int64_t stgNo = 0;
    std::int64_t battles = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t draws = 0;
    double averageScore = 0;
    double averagePlyTime = 0;
};

}  // namespace service
