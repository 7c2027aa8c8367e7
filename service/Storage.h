#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "service/ConnectionPool.h"
#include "service/Records.h"

namespace service {

// What the service keeps: terminals, notices, gift codes, redemptions, the
// unknown-code failures of the last hour and battle results. Written once
// over SqlConnection, so both back ends run the same statements. Every
// operation is one statement or one transaction, safe to call from many
// threads and from several service processes sharing one database.
class Storage {
public:
    // Seconds the unknown codes of a terminal or an address are counted for.
    static constexpr std::int64_t FailWindowSeconds = 3600;

    // "postgresql://…" or "postgres://…" opens PostgreSQL through libpq;
    // anything else is a SQLite file path. Creates the tables when missing.
    static std::unique_ptr<Storage> open(const std::string& db, std::size_t connections);

    Storage(ConnectionPool::Factory factory, std::size_t connections);

    // Records a request of the terminal (first and last seen); true when it is suspended.
    bool touchTerminal(const std::string& tmnId, std::int64_t now);
    // The newest notice of the language that is not retired.
    std::optional<Notice> currentNotice(int lang);
    // Grants a code at most as often as it allows, in one transaction.
    RedeemResult redeem(const RedeemRequest& request);
    void recordResult(const BattleResult& result);

    // Administration.
    std::int64_t addNotice(const Notice& notice);
    std::vector<Notice> notices();
    bool retireNotice(std::int64_t id);
    bool addCode(const GiftCode& code);  // false when the code exists
    std::optional<GiftCode> code(const std::string& code);
    std::vector<GiftCode> codes();
    bool revokeCode(const std::string& code);
    void setSuspended(const std::string& tmnId, bool suspended, std::int64_t now);
    std::optional<Terminal> terminal(const std::string& tmnId);
    std::vector<BattleResult> results(const std::string& tmnId, std::int64_t limit);
    std::vector<DayFigures> playersPerDay();
    std::vector<StageFigures> stageFigures();

    // The UTC date "yyyy-MM-dd" of a time.
    static std::string dayOf(std::int64_t time);

private:
    bool touchTerminal(SqlConnection& c, const std::string& tmnId, std::int64_t now);

    ConnectionPool pool_;
};

}  // namespace service
