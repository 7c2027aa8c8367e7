/*
 * Builds the admin command tree on a CLI11 app and runs the command that was parsed. The
 * constructor ties each leaf command to an action; the parse then writes the arguments into
 * members that several commands share, such as code_ and tmnId_. After it, run() calls the parsed
 * leaf's action on the storage and prints the JSON it returns. An action that cannot go ahead
 * throws AdminRefusal, which run() turns into exit code 1. Options and actions hold this object's
 * address, so it must stay in place through both steps.
 */
#include "service/AdminCommands.h"

#include <chrono>
#include <cmath>
#include <map>
#include <ostream>

#include "service/AdminRefusal.h"
#include "service/FieldRules.h"

namespace service {

namespace {

using json = nlohmann::ordered_json;

std::int64_t now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// One value as bare text: null becomes "-", a string loses its JSON quotes, and the rest is
// dumped, so 0 prints as 0.
std::string cell(const json& v) {
    if (v.is_null()) return "-";
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// An array of objects as a table with a header of their keys.
void renderTable(const json& rows, std::ostream& out) {
    if (rows.empty()) {
        out << "(none)\n";
        return;
    }
    std::vector<std::string> keys;
    // The first row alone sets the columns, in insertion order, which ordered_json keeps. Later
    // rows must hold the same keys: reading a missing key from a const object is undefined.
    for (const auto& [k, v] : rows.front().items()) keys.push_back(k);
    std::vector<std::size_t> width;
    for (const auto& k : keys) {
        std::size_t w = k.size();
        for (const auto& r : rows) w = std::max(w, cell(r[k]).size());
        width.push_back(w);
    }
    auto line = [&](auto value) {
        std::string text;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string v = value(keys[i]);
            text += v;
            // The width is the largest size over the header and the column's cells, so the
            // unsigned subtraction cannot wrap. In a column 5 wide, "id" is followed by 5 - 2 + 2
            // = 5 spaces; the last column gets no padding.
            if (i + 1 < keys.size()) text += std::string(width[i] - v.size() + 2, ' ');
        }
        out << text << '\n';
    };
    line([](const std::string& k) { return k; });
    for (const auto& r : rows) line([&](const std::string& k) { return cell(r[k]); });
}

// Plain text: a message as it is, an object as "key: value" lines (an array
// member as a table under its key), an array as a table.
void render(const json& v, std::ostream& out) {
    if (v.is_string()) {
        out << v.get<std::string>() << '\n';
    } else if (v.is_array()) {
        renderTable(v, out);
    } else {
        for (const auto& [k, member] : v.items()) {
            if (member.is_array()) {
                out << k << ":\n";
                renderTable(member, out);
            } else {
                out << k << ": " << cell(member) << '\n';
            }
        }
    }
}

json toJson(const Notice& n) {
    return json{{"id", n.id},     {"lang", n.lang},       {"stamp", n.stamp},    {"text", n.text},
                {"code", n.code}, {"created", n.created}, {"retired", n.retired}};
}

// usesLeft is tested for presence, not value: a count of 0 shows as 0, while a code with no limit
// shows null, which the plain table prints as "-". An empty expiry date becomes null as well.
json toJson(const GiftCode& g) {
    return json{{"code", g.code},
                {"stones", g.stones},
                {"kind", g.singleUse ? "single-use" : "per-terminal"},
                {"usesLeft", g.usesLeft ? json(*g.usesLeft) : json(nullptr)},
                {"expires", g.expires.empty() ? json(nullptr) : json(g.expires)},
                {"revoked", g.revoked},
                {"redemptions", g.redemptions}};
}

json toJson(const Terminal& t) {
    return json{{"tmnId", t.tmnId},         {"firstSeen", t.firstSeen},     {"lastSeen", t.lastSeen},
                {"suspended", t.suspended}, {"redemptions", t.redemptions}, {"results", t.results}};
}

json toJson(const BattleResult& b) {
    return json{{"id", b.id},         {"tmnId", b.tmnId},      {"tmnTime", b.tmnTime}, {"plcNo", b.plcNo},
                {"stgNo", b.stgNo},   {"score", b.score},      {"plyTime", b.plyTime}, {"vdCd", b.vdCd},
                {"remStn", b.remStn}, {"received", b.received}};
}

// Checks the form only; a well-formed id that the storage has never seen passes.
void requireTerminalId(const std::string& tmnId) {
    if (!FieldRules::isTerminalId(tmnId)) throw AdminRefusal("not a terminal id: '" + tmnId + "'");
}

}  // namespace

AdminCommands::AdminCommands(CLI::App& admin) {
    admin.add_flag("--json", json_, "Print JSON instead of plain text");
    // Exactly one subcommand is wanted here and again in each group, so a successful parse ends at
    // a leaf that has an action.
    admin.require_subcommand(1);
    addNotice(admin);
    addCode(admin);
    addTerminal(admin);
    addResult(admin);
    addStats(admin);
}

// Leaves have to be made through here: run() looks only in actions_, so one added with
// add_subcommand alone would parse and then end in "no command given". The parent app owns the
// kept pointers and must outlive the last run().
CLI::App* AdminCommands::command(CLI::App& parent, const std::string& name, const std::string& help, Action action) {
    CLI::App* c = parent.add_subcommand(name, help);
    actions_.emplace_back(c, std::move(action));
    return c;
}

void AdminCommands::addNotice(CLI::App& admin) {
    CLI::App* notice = admin.add_subcommand("notice", "Notices shown on the game's top menu")->require_subcommand(1);
    CLI::App* add =
        command(*notice, "add", "Add a notice; the newest of a language is the current one", [this](Storage& s) {
            // Both tests come before addNotice, so a refused notice writes nothing.
            if (text_.find('|') != std::string::npos || stamp_.find('|') != std::string::npos)
                throw AdminRefusal("a notice's stamp and text cannot contain '|'");
            if (!code_.empty() && !s.code(code_)) throw AdminRefusal("no gift code '" + code_ + "'; add it first");
            std::int64_t id = s.addNotice(Notice{0, lang_, stamp_, text_, code_, now(), false});
            return json{{"id", id}};
        });
    add->add_option("--lang", lang_, "0 Japanese, 1 English")->required()->check(CLI::Range(0, 1));
    add->add_option("--stamp", stamp_, "Identifies the notice to the game (compared for equality)")->required();
    add->add_option("--text", text_, "The notice text")->required();
    add->add_option("--code", code_, "A gift code the game redeems with the notice");
    command(*notice, "list", "List every notice", [](Storage& s) {
        std::vector<Notice> notices = s.notices();
        std::map<int, std::int64_t> current;  // language -> the id the service hands out
        // Later notices overwrite earlier ones, so this needs notices() to run from oldest to
        // newest. With ids 1, 2 and 3 in one language and 3 retired, the entry ends at 2.
        for (const auto& n : notices)
            if (!n.retired) current[n.lang] = n.id;
        json rows = json::array();
        for (const auto& n : notices) {
            json row = toJson(n);
            // For a language whose notices are all retired, operator[] adds a 0 here, which
            // matches no row as long as ids start above 0.
            row["current"] = current[n.lang] == n.id;
            rows.push_back(row);
        }
        return rows;
    });
    command(*notice, "retire", "Stop showing a notice",
            [this](Storage& s) {
                if (!s.retireNotice(id_)) throw AdminRefusal("no notice " + std::to_string(id_));
                return json("notice " + std::to_string(id_) + " retired");
            })
        ->add_option("ID", id_, "The notice's id (notice list)")
        ->required();
}

void AdminCommands::addCode(CLI::App& admin) {
    CLI::App* code = admin.add_subcommand("code", "Gift codes that grant summon stones")->require_subcommand(1);
    CLI::App* add = command(*code, "add", "Add a gift code", [this](Storage& s) {
        if (!FieldRules::isGiftCode(code_))
            throw AdminRefusal("a code is 1 to 32 characters of A-Z, a-z, 0-9, '-' and '_'");
        if (!expires_.empty() && !FieldRules::isDate(expires_)) throw AdminRefusal("--expires wants yyyy-MM-dd");
        if (singleUse_ && uses_ && *uses_ != 1) throw AdminRefusal("a single-use code has one use");
        GiftCode g{code_, stones_, singleUse_, uses_, expires_, false, now(), 0};
        // Without --uses, a single-use code would otherwise be stored with no limit.
        if (singleUse_) g.usesLeft = 1;
        if (!s.addCode(g)) throw AdminRefusal("code '" + code_ + "' exists");
        // Read back so that the output shows the code as stored; the dereference relies on addCode
        // having just succeeded.
        return toJson(*s.code(code_));
    });
    add->add_option("CODE", code_, "The code the player types")->required();
    add->add_option("--stones", stones_, "Summon stones granted")->required()->check(CLI::Range(1, 1000000));
    auto* single = add->add_flag("--single-use", singleUse_, "One grant in all");
    // The action reads singleUse_ alone, so this flag just spells out the default; excludes makes
    // the parse fail when both are given.
    auto* per = add->add_flag("--per-terminal", perTerminal_, "One grant per terminal (the default)");
    single->excludes(per);
    // 0 fails the range check, so leaving the option out is the way to ask for no limit.
    add->add_option("--uses", uses_, "Grants allowed in all (default: no limit; 1 for --single-use)")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1000000000}));
    add->add_option("--expires", expires_, "Last valid day, yyyy-MM-dd (UTC)");
    command(*code, "list", "List every code", [](Storage& s) {
        json rows = json::array();
        for (const auto& g : s.codes()) rows.push_back(toJson(g));
        return rows;
    });
    command(*code, "revoke", "Refuse a code from now on",
            [this](Storage& s) {
                if (!s.revokeCode(code_)) throw AdminRefusal("no code '" + code_ + "'");
                return json("code '" + code_ + "' revoked");
            })
        ->add_option("CODE", code_)
        ->required();
}

void AdminCommands::addTerminal(CLI::App& admin) {
    CLI::App* terminal =
        admin.add_subcommand("terminal", "Terminals (installations of the game)")->require_subcommand(1);
    command(*terminal, "suspend", "Suspend a terminal (the game shows its ban screen)",
            [this](Storage& s) {
                requireTerminalId(tmnId_);
                s.setSuspended(tmnId_, true, now());
                return json("terminal " + tmnId_ + " suspended");
            })
        ->add_option("TMNID", tmnId_)
        ->required();
    command(*terminal, "lift", "Lift a suspension",
            [this](Storage& s) {
                requireTerminalId(tmnId_);
                s.setSuspended(tmnId_, false, now());
                return json("terminal " + tmnId_ + " no longer suspended");
            })
        ->add_option("TMNID", tmnId_)
        ->required();
    command(*terminal, "show", "Show a terminal",
            [this](Storage& s) {
                auto t = s.terminal(tmnId_);
                if (!t) throw AdminRefusal("no terminal " + tmnId_);
                return toJson(*t);
            })
        ->add_option("TMNID", tmnId_)
        ->required();
}

void AdminCommands::addResult(CLI::App& admin) {
    CLI::App* result = admin.add_subcommand("result", "Battle results")->require_subcommand(1);
    CLI::App* list = command(*result, "list", "The newest results", [this](Storage& s) {
        json rows = json::array();
        // Without --terminal, tmnId_ is still empty and is passed on that way; results() has to
        // take an empty id as all terminals.
        for (const auto& b : s.results(tmnId_, limit_)) rows.push_back(toJson(b));
        return rows;
    });
    list->add_option("--terminal", tmnId_, "Only this terminal's");
    // capture_default_str copies the value limit_ has now into the help, so the member needs its
    // default before the constructor body runs.
    list->add_option("--limit", limit_, "At most this many")->capture_default_str()->check(CLI::PositiveNumber);
}

void AdminCommands::addStats(CLI::App& admin) {
    command(admin, "stats", "Players per day; battles and win rate per place and stage", [](Storage& s) {
        json days = json::array(), stages = json::array();
        for (const auto& d : s.playersPerDay())
            days.push_back(json{{"day", d.day}, {"players", d.players}, {"battles", d.battles}});
        for (const auto& f : s.stageFigures()) {
            // A stage without battles gets 0, as 0.0 / 0.0 would be NaN, which the JSON library
            // dumps as null. Otherwise 2 wins in 3 battles give 0.6667, rounded below to 667 /
            // 1000 = 0.667.
            double rate = f.battles > 0 ? static_cast<double>(f.wins) / static_cast<double>(f.battles) : 0.0;
            stages.push_back(json{{"plcNo", f.plcNo},
                                  {"stgNo", f.stgNo},
                                  {"battles", f.battles},
                                  {"wins", f.wins},
                                  {"losses", f.losses},
                                  {"draws", f.draws},
                                  {"winRate", std::round(rate * 1000.0) / 1000.0},
                                  {"avgScore", std::round(f.averageScore * 10.0) / 10.0},
                                  {"avgPlyTime", std::round(f.averagePlyTime * 10.0) / 10.0}});
        }
        return json{{"days", days}, {"stages", stages}};
    });
}

int AdminCommands::run(Storage& storage, std::ostream& out, std::ostream& err) const {
    for (const auto& [app, action] : actions_) {
        if (!app->parsed()) continue;
        try {
            // The action finishes before the first output, so a refusal prints nothing to out.
            // Only AdminRefusal is caught; an exception of another type passes on to the caller.
            json result = action(storage);
            // A plain message is wrapped in an object, so --json output is not a bare string.
            if (json_)
                out << (result.is_string() ? json{{"message", result}} : result).dump() << '\n';
            else
                render(result, out);
            return 0;
        } catch (const AdminRefusal& e) {
            err << "ostral-service admin: " << e.what() << '\n';
            return 1;
        }
    }
    err << "ostral-service admin: no command given\n";
    return 2;
}

}  // namespace service
