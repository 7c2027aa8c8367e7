/*
 * Keeps terminals, gift codes, notices, redemptions, failed attempts and battle results in SQLite
 * or PostgreSQL, behind one set of SQL statements. Opening picks the back end from the database
 * string, and the constructor creates the tables before other calls can use them. A public
 * operation leases a connection from the pool, runs its statements and turns the text columns into
 * structs by position. Work that must succeed or fail as a whole runs in a SqlTransaction,
 * declared after the lease so that a rollback happens while the connection is still held. Callers
 * pass in the current time as seconds since the Unix epoch.
 */
#include "service/Storage.h"

#include <chrono>
#include <cstdio>
#include <mutex>

#include "service/PostgresConnection.h"
#include "service/SqlTransaction.h"
#include "service/SqliteConnection.h"
#include "service/StorageError.h"

namespace service {

namespace {

// "{id}" stands for the back end's auto-numbered key column.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS terminals (
  tmn_id TEXT PRIMARY KEY, first_seen BIGINT NOT NULL, last_seen BIGINT NOT NULL,
  suspended INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS codes (
  code TEXT PRIMARY KEY, stones BIGINT NOT NULL, single_use INTEGER NOT NULL, uses_left BIGINT,
  expires TEXT NOT NULL DEFAULT '', revoked INTEGER NOT NULL DEFAULT 0, created BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS notices (
  id {id}, lang INTEGER NOT NULL, stamp TEXT NOT NULL, body TEXT NOT NULL,
  code TEXT NOT NULL DEFAULT '', created BIGINT NOT NULL, retired INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS notices_current ON notices (lang, retired, id);
CREATE TABLE IF NOT EXISTS redemptions (
  code TEXT NOT NULL, tmn_id TEXT NOT NULL, stones BIGINT NOT NULL, happened BIGINT NOT NULL,
  PRIMARY KEY (code, tmn_id));
CREATE INDEX IF NOT EXISTS redemptions_terminal ON redemptions (tmn_id);
CREATE TABLE IF NOT EXISTS failures (
  id {id}, tmn_id TEXT NOT NULL, address TEXT NOT NULL, happened BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS failures_terminal ON failures (tmn_id, happened);
CREATE INDEX IF NOT EXISTS failures_address ON failures (address, happened);
CREATE INDEX IF NOT EXISTS failures_happened ON failures (happened);
CREATE TABLE IF NOT EXISTS results (
  id {id}, tmn_id TEXT NOT NULL, tmn_time TEXT NOT NULL, plc_no INTEGER NOT NULL, stg_no INTEGER NOT NULL,
  score BIGINT NOT NULL, ply_time BIGINT NOT NULL, vd_cd INTEGER NOT NULL, rem_stn BIGINT NOT NULL,
  received BIGINT NOT NULL, day TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS results_terminal ON results (tmn_id);
)";

// Replaces the placeholders one by one until none is left, so with SQLite "id {id}," becomes "id
// INTEGER PRIMARY KEY,". The loop ends only because the inserted type does not itself contain
// "{id}".
std::string schemaFor(const SqlConnection& c) {
    std::string sql = Schema;
    for (std::size_t at; (at = sql.find("{id}")) != std::string::npos;) sql.replace(at, 4, c.autoIdType());
    return sql;
}

// Both back ends deliver columns as text, so numbers are parsed here. NULL reads as 0; text that
// is not a number makes std::stoll throw.
std::int64_t number(const std::optional<std::string>& v) { return v ? std::stoll(*v) : 0; }
double decimal(const std::optional<std::string>& v) { return v ? std::stod(*v) : 0.0; }
std::string text(const std::optional<std::string>& v) { return v.value_or(""); }

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// noticeOf reads these columns by position, so a change to the order or number here must be made
// there too.
constexpr const char* NoticeColumns = "SELECT id, lang, stamp, body, code, created, retired FROM notices";

Notice noticeOf(const SqlRow& r) {
    return Notice{number(r[0]),     static_cast<int>(number(r[1])), text(r[2]), text(r[3]), text(r[4]), number(r[5]),
                  number(r[6]) != 0};
}

// codeOf relies on this order. The subquery comes last, as column 7, and counts the redemptions of
// each code, giving 0 for a code nobody has redeemed.
constexpr const char* CodeColumns =
    "SELECT c.code, c.stones, c.single_use, c.uses_left, c.expires, c.revoked, c.created,"
    " (SELECT count(*) FROM redemptions r WHERE r.code = c.code) FROM codes c";

GiftCode codeOf(const SqlRow& r) {
    GiftCode g{text(r[0]), number(r[1]),      number(r[2]) != 0, std::nullopt,
               text(r[4]), number(r[5]) != 0, number(r[6]),      number(r[7])};
    // NULL must stay apart from 0: no value means the code has no limit on its uses, while 0 means
    // they are used up. number() alone would turn both into 0.
    if (r[3]) g.usesLeft = number(r[3]);
    return g;
}

}  // namespace

// Anything without a PostgreSQL scheme in front is taken as the path of an SQLite file. The
// factory captures a single mutex, so all SQLite connections of this Storage queue their write
// transactions on it; a mutex per connection would serialise nothing.
std::unique_ptr<Storage> Storage::open(const std::string& db, std::size_t connections) {
    if (startsWith(db, "postgresql://") || startsWith(db, "postgres://"))
        return std::make_unique<Storage>([db] { return std::make_unique<PostgresConnection>(db); }, connections);
    auto writeLock = std::make_shared<std::mutex>();
    return std::make_unique<Storage>([db, writeLock] { return std::make_unique<SqliteConnection>(db, writeLock); },
                                     connections);
}

// Running the schema at each start is harmless because every statement says IF NOT EXISTS. For the
// same reason a column added to the schema text does not reach a table that already exists.
Storage::Storage(ConnectionPool::Factory factory, std::size_t connections) : pool_(std::move(factory), connections) {
    auto c = pool_.lease();
    c->runScript(schemaFor(*c));
}

// Gives the UTC day as YYYY-MM-DD: 86399 is 1970-01-01 and 86400 is 1970-01-02. Year, month and
// day are zero-padded, so comparing two such texts compares the dates, which the expiry check in
// redeem and the ordering in playersPerDay depend on.
std::string Storage::dayOf(std::int64_t time) {
    using namespace std::chrono;
    year_month_day ymd{floor<days>(sys_seconds{seconds{time}})};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return out;
}

// Registers the terminal or moves its last_seen, and returns whether it is suspended, all in one
// statement. A new row returns 0; an existing one keeps its first_seen and its suspended flag. It
// opens no transaction, so redeem and recordResult can make it part of theirs.
bool Storage::touchTerminal(SqlConnection& c, const std::string& tmnId, std::int64_t now) {
    auto r = c.exec(
        "INSERT INTO terminals (tmn_id, first_seen, last_seen, suspended) VALUES ($1, $2, $2, 0)"
        " ON CONFLICT (tmn_id) DO UPDATE SET last_seen = excluded.last_seen RETURNING suspended",
        {tmnId, now});
    return !r.rows.empty() && number(r.rows[0][0]) != 0;
}

bool Storage::touchTerminal(const std::string& tmnId, std::int64_t now) {
    auto c = pool_.lease();
    SqlTransaction tx(*c);
    bool suspended = touchTerminal(*c, tmnId, now);
    tx.commit();
    return suspended;
}

// The highest id among the notices not retired wins, so retiring the newest one brings the one
// before it back. With none left for the language the result is nullopt.
std::optional<Notice> Storage::currentNotice(int lang) {
    auto c = pool_.lease();
    auto r = c->exec(std::string(NoticeColumns) + " WHERE lang = $1 AND retired = 0 ORDER BY id DESC LIMIT 1",
                     {std::int64_t{lang}});
    if (r.rows.empty()) return std::nullopt;
    return noticeOf(r.rows[0]);
}

// The order of the checks decides the answer: suspension, failure limits, unknown code, earlier
// redemption, then revocation or expiry, and last the remaining uses. A terminal that has already
// redeemed a code therefore hears AlreadyRedeemed even if the code has since been revoked.
RedeemResult Storage::redeem(const RedeemRequest& q) {
    auto c = pool_.lease();
    SqlTransaction tx(*c);
    // Refusals commit as well, because the terminal's last_seen and a newly recorded failure must
    // outlive them. Returning without this helper rolls everything back.
    auto done = [&](RedeemOutcome outcome, std::int64_t stones = 0) {
        tx.commit();
        return RedeemResult{outcome, stones};
    };
    if (touchTerminal(*c, q.tmnId, q.now)) return done(RedeemOutcome::Suspended);

    std::int64_t since = q.now - FailWindowSeconds;
    auto byTerminal = c->exec("SELECT count(*) FROM failures WHERE tmn_id = $1 AND happened > $2", {q.tmnId, since});
    auto byAddress = c->exec("SELECT count(*) FROM failures WHERE address = $1 AND happened > $2", {q.address, since});
    // With a limit of 20, the 20th recorded failure inside the window blocks the next attempt,
    // even one with a valid code. A blocked attempt is not recorded itself, so the block ends once
    // enough old failures leave the window.
    if (number(byTerminal.rows[0][0]) >= q.failLimitTerminal || number(byAddress.rows[0][0]) >= q.failLimitAddress)
        return done(RedeemOutcome::Limited);

    auto found = c->exec("SELECT stones, uses_left, expires, revoked FROM codes WHERE code = $1", {q.code});
    if (found.rows.empty()) {
        // Removes the rows that the counts above no longer include, which keeps the table from
        // growing without end. The bound is the exact complement of their "happened > since".
        c->exec("DELETE FROM failures WHERE happened <= $1", {since});
        c->exec("INSERT INTO failures (tmn_id, address, happened) VALUES ($1, $2, $3)", {q.tmnId, q.address, q.now});
        return done(RedeemOutcome::Unknown);
    }
    const SqlRow& code = found.rows[0];
    if (!c->exec("SELECT 1 FROM redemptions WHERE code = $1 AND tmn_id = $2", {q.code, q.tmnId}).rows.empty())
        return done(RedeemOutcome::AlreadyRedeemed);
    std::string expires = text(code[2]);
    // The expiry day itself still counts: with expires 2025-03-31 the code works throughout that
    // day in UTC and is refused from 2025-04-01. An empty expires means no end date.
    if (number(code[3]) != 0 || (!expires.empty() && dayOf(q.now) > expires)) return done(RedeemOutcome::Unavailable);
    // The decrement is one statement that re-checks the count under the row's
    // lock, so concurrent redeems never take the last use twice.
    if (code[1] &&
        c->exec("UPDATE codes SET uses_left = uses_left - 1 WHERE code = $1 AND uses_left > 0", {q.code}).changes == 0)
        return done(RedeemOutcome::Unavailable);
    std::int64_t stones = number(code[0]);
    // The check for an earlier redemption can miss one that a concurrent transaction commits after
    // it, so the primary key on code and terminal has the final word. The stones are stored with
    // the row, as granted at that moment.
    auto inserted = c->exec(
        "INSERT INTO redemptions (code, tmn_id, stones, happened) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (code, tmn_id) DO NOTHING",
        {q.code, q.tmnId, stones, q.now});
    if (inserted.changes == 0) return RedeemResult{RedeemOutcome::AlreadyRedeemed, 0};  // rolls the decrement back
    return done(RedeemOutcome::Granted, stones);
}

void Storage::recordResult(const BattleResult& b) {
    auto c = pool_.lease();
    SqlTransaction tx(*c);
    // The returned suspension flag is not used: results of a suspended terminal are stored too.
    touchTerminal(*c, b.tmnId, b.received);
    // The day is computed once from the time of receipt, not from tmnTime, so playersPerDay can
    // group by a plain column without date functions that differ between the back ends.
    c->exec(
        "INSERT INTO results (tmn_id, tmn_time, plc_no, stg_no, score, ply_time, vd_cd, rem_stn, received, day)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
        {b.tmnId, b.tmnTime, b.plcNo, b.stgNo, b.score, b.plyTime, b.vdCd, b.remStn, b.received, dayOf(b.received)});
    tx.commit();
}

// The database assigns the id and the notice starts unretired, whatever n holds in those two
// fields. The new id is the highest so far, which makes this the current notice for its language.
std::int64_t Storage::addNotice(const Notice& n) {
    auto c = pool_.lease();
    SqlTransaction tx(*c);
    auto r = c->exec(
        "INSERT INTO notices (lang, stamp, body, code, created, retired) VALUES ($1, $2, $3, $4, $5, 0) RETURNING id",
        {std::int64_t{n.lang}, n.stamp, n.text, n.code, n.created});
    tx.commit();
    return number(r.rows.at(0)[0]);
}

std::vector<Notice> Storage::notices() {
    auto c = pool_.lease();
    std::vector<Notice> out;
    for (const auto& row : c->exec(std::string(NoticeColumns) + " ORDER BY id").rows) out.push_back(noticeOf(row));
    return out;
}

// Returns false only when no notice has this id; retiring one twice still matches the row and
// returns true.
bool Storage::retireNotice(std::int64_t id) {
    auto c = pool_.lease();
    return c->exec("UPDATE notices SET retired = 1 WHERE id = $1", {id}).changes > 0;
}

// An existing code is left untouched and gives false, so adding cannot change its stones or revive
// it after a revocation.
bool Storage::addCode(const GiftCode& g) {
    auto c = pool_.lease();
    SqlValue uses = g.usesLeft ? SqlValue{*g.usesLeft} : SqlValue{};
    return c->exec(
                "INSERT INTO codes (code, stones, single_use, uses_left, expires, revoked, created)"
                " VALUES ($1, $2, $3, $4, $5, 0, $6) ON CONFLICT (code) DO NOTHING",
                {g.code, g.stones, std::int64_t{g.singleUse}, uses, g.expires, g.created})
               .changes > 0;
}

std::optional<GiftCode> Storage::code(const std::string& code) {
    auto c = pool_.lease();
    auto r = c->exec(std::string(CodeColumns) + " WHERE c.code = $1", {code});
    if (r.rows.empty()) return std::nullopt;
    return codeOf(r.rows[0]);
}

std::vector<GiftCode> Storage::codes() {
    auto c = pool_.lease();
    std::vector<GiftCode> out;
    for (const auto& row : c->exec(std::string(CodeColumns) + " ORDER BY c.code").rows) out.push_back(codeOf(row));
    return out;
}

bool Storage::revokeCode(const std::string& code) {
    auto c = pool_.lease();
    return c->exec("UPDATE codes SET revoked = 1 WHERE code = $1", {code}).changes > 0;
}

// For a known terminal only the flag changes; last_seen stays, since this is not a contact from
// the terminal. The next touchTerminal reports the new state.
void Storage::setSuspended(const std::string& tmnId, bool suspended, std::int64_t now) {
    auto c = pool_.lease();
    // A terminal can be suspended before it has ever registered.
    c->exec(
        "INSERT INTO terminals (tmn_id, first_seen, last_seen, suspended) VALUES ($1, $2, $2, $3)"
        " ON CONFLICT (tmn_id) DO UPDATE SET suspended = excluded.suspended",
        {tmnId, now, std::int64_t{suspended}});
}

std::optional<Terminal> Storage::terminal(const std::string& tmnId) {
    auto c = pool_.lease();
    auto r = c->exec(
        "SELECT t.tmn_id, t.first_seen, t.last_seen, t.suspended,"
        " (SELECT count(*) FROM redemptions r WHERE r.tmn_id = t.tmn_id),"
        " (SELECT count(*) FROM results s WHERE s.tmn_id = t.tmn_id)"
        " FROM terminals t WHERE t.tmn_id = $1",
        {tmnId});
    if (r.rows.empty()) return std::nullopt;
    const SqlRow& row = r.rows[0];
    return Terminal{text(row[0]), number(row[1]), number(row[2]), number(row[3]) != 0, number(row[4]), number(row[5])};
}

std::vector<BattleResult> Storage::results(const std::string& tmnId, std::int64_t limit) {
    auto c = pool_.lease();
    // Descending ids put the latest stored results first, so the limit drops the oldest.
    auto r = c->exec(
        "SELECT id, tmn_id, tmn_time, plc_no, stg_no, score, ply_time, vd_cd, rem_stn, received FROM results"
        " WHERE $1 = '' OR tmn_id = $1 ORDER BY id DESC LIMIT $2",
        {tmnId, limit});
    std::vector<BattleResult> out;
    for (const auto& row : r.rows)
        out.push_back(BattleResult{number(row[0]), text(row[1]), text(row[2]), number(row[3]), number(row[4]),
                                   number(row[5]), number(row[6]), number(row[7]), number(row[8]), number(row[9])});
    return out;
}

std::vector<DayFigures> Storage::playersPerDay() {
    auto c = pool_.lease();
    std::vector<DayFigures> out;
    // A terminal that sends three results in one day adds one to the first count and three to the
    // second. Days without results have no row.
    for (const auto& row :
         c->exec("SELECT day, count(DISTINCT tmn_id), count(*) FROM results GROUP BY day ORDER BY day").rows)
        out.push_back(DayFigures{text(row[0]), number(row[1]), number(row[2])});
    return out;
}

std::vector<StageFigures> Storage::stageFigures() {
    auto c = pool_.lease();
    std::vector<StageFigures> out;
    // Four results with vd_cd 1, 1, 2 and 0 give a total of 4 and counts of 2, 1 and 1. Any other
    // vd_cd enters the total and the averages but none of the three counts.
    auto r = c->exec(
        "SELECT plc_no, stg_no, count(*), sum(CASE WHEN vd_cd = 1 THEN 1 ELSE 0 END),"
        " sum(CASE WHEN vd_cd = 2 THEN 1 ELSE 0 END), sum(CASE WHEN vd_cd = 0 THEN 1 ELSE 0 END),"
        " avg(score), avg(ply_time) FROM results GROUP BY plc_no, stg_no ORDER BY plc_no, stg_no");
    for (const auto& row : r.rows)
        out.push_back(StageFigures{number(row[0]), number(row[1]), number(row[2]), number(row[3]), number(row[4]),
                                   number(row[5]), decimal(row[6]), decimal(row[7])});
    return out;
}

}  // namespace service
