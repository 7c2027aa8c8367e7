/*
 * Turns a finished campaign's JSON into a verdict and files. Write adds what Checks works out to a
 * copy of the result, then derives a CSV and two bar charts from the same `stages` array. Checks
 * walks the stages once and in order, because its jump test compares a win with the wins before
 * it. Nothing is kept between calls, and a file that fails to open ends Write with an exception,
 * leaving the earlier ones on disk.
 */
#include "CampaignReport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Com::Quenby::Ostral {

namespace {

// Sorts its own copy, so the caller's play order survives. `v` must not be empty; an even count
// averages the middle two: 10, 20, 30, 40 give 25.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string Stem(const nlohmann::json& campaign) { return "campaign-" + std::to_string(campaign.value("place", 0)); }

std::ofstream Open(const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return out;
}

}  // namespace

nlohmann::json CampaignReport::Checks(const nlohmann::json& campaign) {
    const nlohmann::json& stages = campaign.at("stages");
    // A campaign without stages starts as not won, so it can't pass by having nothing to check.
    bool allWon = !stages.empty();
    int maxTries = 0;
    std::vector<double> wins;
    nlohmann::json jumps = nlohmann::json::array();
    std::set<std::string> inAWin;
    for (const auto& s : stages) {
        maxTries = std::max(maxTries, s.value("tries", 0));
        // A win that took more than kMostTries tries fails here, yet its time and formation still
        // count below.
        const bool won = s.value("outcome", "") == "win" && s.value("tries", 0) <= kMostTries;
        allWon = allWon && won;
        // Stages without a win time stop here, so the window below holds the last five wins, not
        // the last five stages.
        if (!s.at("winSeconds").is_number()) continue;
        const double t = s.at("winSeconds").get<double>();
        if (static_cast<int>(wins.size()) >= kJumpWindow) {
            // Wins of 60, 62, 64, 66 and 68 seconds have the median 64, so only a time above 96 is
            // a jump. `t` joins `wins` after the test, so it never weighs on its own limit.
            const std::vector<double> before(wins.end() - kJumpWindow, wins.end());
            if (t > kJumpFactor * Median(before)) jumps.push_back(s.value("stage", 0));
        }
        wins.push_back(t);
        std::string formation = s.value("formation", "");
        // Splits at commas; a missing comma is clamped to the end of the string, which makes the
        // last code come out and then ends the loop.
        for (std::size_t at = 0; at <= formation.size();) {
            const std::size_t comma = std::min(formation.find(',', at), formation.size());
            inAWin.insert(formation.substr(at, comma - at));
            at = comma + 1;
        }
    }
    nlohmann::json never = nlohmann::json::array();
    for (const auto& code : campaign.value("roster", nlohmann::json::array()))
        if (!inAWin.count(code.get<std::string>())) never.push_back(code);
    nlohmann::json seconds = nullptr;
    if (!wins.empty()) {
        const auto [lo, hi] = std::minmax_element(wins.begin(), wins.end());
        seconds = {{"min", *lo}, {"median", Median(wins)}, {"max", *hi}};
    }
    return {{"allWon", allWon},          {"maxTries", maxTries},  {"jumps", jumps},
            {"unitsNeverInAWin", never}, {"winSeconds", seconds}, {"ok", allWon && jumps.empty() && never.empty()}};
}

void CampaignReport::Write(const nlohmann::json& campaign, const std::filesystem::path& dir) {
    // The error code is dropped on purpose of flow: if the folder can't be made, Open throws with
    // the file's name.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string stem = Stem(campaign);
    nlohmann::json withChecks = campaign;
    withChecks["checks"] = Checks(campaign);
    Open(dir / (stem + ".json")) << withChecks.dump(2) << "\n";

    auto csv = Open(dir / (stem + ".csv"));
    csv << "stage,tries,outcome,winSeconds,score,formation,lifeLeft\n";
    for (const auto& s : campaign.at("stages")) {
        const auto& win = s.at("winSeconds");
        // A null win time becomes an empty field, and the formation is quoted because its codes
        // are separated by commas.
        csv << s.value("stage", 0) << ',' << s.value("tries", 0) << ',' << s.value("outcome", "") << ','
            << (win.is_number() ? std::to_string(win.get<double>()) : std::string()) << ',' << s.value("score", 0)
            << ",\"" << s.value("formation", "") << "\"," << s.value("lifeLeft", 0.0) << '\n';
    }
    // Win times above 181 are drawn as full bars; the grid then runs from 0 to 180 in steps of 30.
    Plot(campaign.at("stages"), "winSeconds", 181.0, dir / (stem + "-wintime.png"));
    Plot(campaign.at("stages"), "tries", static_cast<double>(kMostTries), dir / (stem + "-tries.png"));
}

void CampaignReport::Plot(const nlohmann::json& stages, const char* key, double top,
                          const std::filesystem::path& file) {
    constexpr int kBar = 8, kMargin = 20, kHeight = 300;
    // At least one bar's width is kept, so an empty campaign still gives an image; 100 stages make
    // it 840 pixels wide.
    const int count = std::max<int>(static_cast<int>(stages.size()), 1);
    const int width = 2 * kMargin + count * kBar;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, kHeight + 2 * kMargin, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error("cannot draw " + file.string() + ": " + SDL_GetError());
    const auto fill = [s](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rect{x, y, w, h};
        SDL_FillRect(s, &rect, SDL_MapRGB(s->format, r, g, b));
    };
    fill(0, 0, s->w, s->h, 255, 255, 255);
    // A grid line per 30 seconds (or per try), every tenth stage marked below.
    const double step = top > 10.0 ? 30.0 : 1.0;
    // SDL's y grows downwards, so heights are subtracted from the base row: 90 of 181 is 149
    // pixels up, at y 171.
    for (double v = 0.0; v <= top; v += step)
        fill(kMargin, kMargin + kHeight - static_cast<int>(v / top * kHeight), count * kBar, 1, 200, 200, 200);
    for (int i = 9; i < count; i += 10) fill(kMargin + i * kBar + kBar / 2, kMargin + kHeight + 4, 1, 8, 90, 90, 90);
    int i = 0;
    for (const auto& st : stages) {
        const auto& v = st.at(key);
        // The index advances before the null test, so a stage without a value keeps its place on
        // the axis.
        const int x = kMargin + i++ * kBar;
        if (!v.is_number()) {
            fill(x, kMargin + kHeight + 1, kBar - 1, 3, 214, 69, 61);
            continue;
        }
        const int h = static_cast<int>(std::clamp(v.get<double>() / top, 0.0, 1.0) * kHeight);
        fill(x, kMargin + kHeight - h, kBar - 1, h, 61, 111, 214);
    }
    // Drawn last to cover the grey grid line of value 0, which lies on the same row.
    fill(kMargin, kMargin + kHeight, count * kBar, 1, 42, 31, 46);
    // The outcome is held back so that the surface is freed before a failure throws.
    const bool written = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!written) throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

}  // namespace Com::Quenby::Ostral
