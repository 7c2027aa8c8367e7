/*
 * Readies the formation for a stage by working the "Formation" screen's own components. Prepare
 * hires what the score allows, ranks the hired units against the enemy mix from EnemyMix, puts the
 * best into the row and spends what is left on reinforcing them. The order matters: hiring decides
 * who can be ranked, and only units in the row are reinforced. `lastUsed_` and `spent_` carry over
 * between calls, so one planner should serve a whole campaign.
 */
#include "FormationPlanner.h"

#include <algorithm>
#include <climits>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PointerEvent.h"
#include "engine/Scene.h"
#include "engine/UiRect.h"
#include "game/battle/BattleBot.h"
#include "game/core/Config.h"
#include "game/core/Const.h"
#include "game/core/RecordFile.h"
#include "game/core/StageSenarioEntity.h"
#include "game/progression/AvailableUnit.h"
#include "game/progression/AvailableUnits.h"
#include "game/progression/BtnEmployment.h"
#include "game/progression/BtnReinforcement.h"
#include "game/progression/SelectableUnit.h"
#include "game/progression/SelectableUnits.h"

namespace Com::Quenby::Ostral {

namespace {

using Role = BattleBot::Role;

// Frames the screen runs before the shopping: its components start.
constexpr std::uint64_t kSettleFrames = 2;
// Worth added per stage a unit has not been taken, up to kRestCap stages.
constexpr double kRestBonus = 0.2;
// Also the rest credited to a unit never taken, so the bonus peaks at 0.2 * 20 = 4.0.
constexpr double kRestCap = 20.0;
// How strongly an answer to the enemies' mix raises a role's worth.
constexpr double kAnswer = 2.0;

// A purchase button the roster screen shows under the selected icon, with
// its touch area on (the score pays it): tapped as a player would.
template <class Button>
bool Buy(Button* button) {
    // A hidden button or a disabled touch area means no purchase and gives false. True says only
    // that the tap was sent, so callers read the score and counts again.
    if (!button || !button->gameObject().activeSelf()) return false;
    auto* rect = button->gameObject().template getComponent<engine::UiRect>();
    if (!rect || !rect->enabled()) return false;
    button->onPointerTap(engine::PointerEvent{});
    return true;
}

}  // namespace

// Only the proportions between roles matter, since Prepare divides each value by their sum. Rush
// entries and units without a role add nothing.
std::map<int, double> FormationPlanner::EnemyMix(engine::Engine& engine, std::int32_t stage) const {
    std::map<int, double> mix;
    const auto entries = Utility::RecordFile::Load<Entity::StageSenarioEntity>(
        engine.resources(), Entity::StageSenarioEntity::ResourcePath(stage));
    for (const auto& e : entries) {
        if (e.unitCode == Const::LabelRush) continue;
        const Role role = BattleBot::RoleOf(e.unitCode);
        if (role == Role::None) continue;
        // Sorties per minute over a battle, as far as the entry's repeats go.
        const double perMinute = e.intervalTime > 0.0f ? 60.0 / e.intervalTime : 6.0;
        // Six repeats count as 1.0, while 18 or more, or a count of zero or less, reach the cap of
        // 3.0. An entry every 20 seconds with 6 repeats and a unit cost of 250 adds 3 * 1.0 * 2.5
        // = 7.5.
        const double firings = e.repeatCount <= 0 ? 3.0 : std::min(3.0, e.repeatCount / 6.0);
        mix[static_cast<int>(role)] += perMinute * firings * Config::GetSummonCost(e.unitCode) / 100.0;
    }
    return mix;
}

void FormationPlanner::Prepare(engine::Engine& engine, std::int32_t stage) {
    engine.scenes().loadNow("Formation");
    engine.run(kSettleFrames);
    engine::Scene& scene = *engine.scene();
    auto* unitsObject = scene.findByName("SelectableUnits");
    auto* rowObject = scene.findByName("AvailableUnits");
    // Without both objects nothing is bought and neither `lastUsed_` nor `spent_` changes.
    if (!unitsObject || !rowObject) return;
    SelectableUnits& units = *unitsObject->getComponent<SelectableUnits>();
    AvailableUnits& row = *rowObject->getComponent<AvailableUnits>();

    // Widened to 64 bits because the reinforcement price multiplies it further.
    const auto price = [](std::string_view code) { return static_cast<std::int64_t>(Config::GetSummonCost(code)); };
    const std::int32_t score0 = Config::GetAccumulateScore();

    // Hiring, cheapest first, of every roster unit that can be summoned.
    std::vector<std::int32_t> order;
    // Indices are sorted instead of the list itself, as OnClick expects a unit's position in
    // `selectableList`.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(units.selectableList.size()); ++i) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return price(units.selectableList[a]) < price(units.selectableList[b]);
    });
    for (std::int32_t i : order) {
        SelectableUnit* icon = units.GetSelectableUnit(i);
        if (!icon || icon->IsEnable() || BattleBot::RoleOf(icon->GetUnitCode()) == Role::None) continue;
        // The click selects the icon the employment button then acts on, so it must come first. A
        // unit the score can't pay is simply left unhired.
        units.OnClick(i);
        Buy(units.btnEmployment);
    }

    // The formation: the five hired units of most worth for this stage.
    const auto mix = EnemyMix(engine, stage);
    // A role's part of the mix, from 0 to 1; an empty mix gives 0 for each role, leaving weight,
    // rest and price to decide.
    const auto share = [&mix](Role r) {
        double all = 0.0;
        for (const auto& [role, v] : mix) all += v;
        const auto it = mix.find(static_cast<int>(r));
        return all > 0.0 && it != mix.end() ? it->second / all : 0.0;
    };
    // With a mix of 3 for tanks and 1 for melee, a ranged unit gets 0.75, an area unit 0.25 and a
    // melee unit 0.125, each doubled by kAnswer in the worth.
    const auto answer = [&](Role r) {
        switch (r) {
            case Role::Tank:
                return share(Role::Ranged) + share(Role::Area);
            case Role::Ranged:
                return share(Role::Tank) + share(Role::Converter);
            case Role::Area:
                return share(Role::Melee);
            case Role::Converter:
                return share(Role::Tank);
            default:
                return share(Role::Melee) * 0.5;
        }
    };
    struct Candidate {
        std::string code;
        Role role;
        double worth;
    };
    std::vector<Candidate> hired;
    // The roster is read again because the hiring above may have enabled more icons.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(units.selectableList.size()); ++i) {
        SelectableUnit* icon = units.GetSelectableUnit(i);
        if (!icon || !icon->IsEnable()) continue;
        const Role role = BattleBot::RoleOf(icon->GetUnitCode());
        if (role == Role::None) continue;
        const auto last = lastUsed_.find(icon->GetUnitCode());
        // Counts the stages skipped in between: last taken to stage 4 and now at 7 gives 2, a
        // bonus of 0.4. Planning the same stage again gives -1, which slightly favours the units
        // left out.
        const double rest = last == lastUsed_.end() ? kRestCap : std::min<double>(stage - last->second - 1, kRestCap);
        hired.push_back({icon->GetUnitCode(), role,
                         BattleBot::Weight(role) + kAnswer * answer(role) + kRestBonus * rest +
                             price(icon->GetUnitCode()) / 1000.0});
    }
    // Units of equal worth keep their roster order, so the choice is repeatable.
    std::stable_sort(hired.begin(), hired.end(),
                     [](const Candidate& a, const Candidate& b) { return a.worth > b.worth; });
    std::vector<std::string> chosen;
    // Adds at most one unit, the worthiest that fits and isn't chosen yet; with no match or a full
    // formation it does nothing.
    const auto take = [&](auto&& fits) {
        for (const auto& c : hired)
            if (chosen.size() < AvailableUnits::NumOfAvailableUnits && fits(c) &&
                std::find(chosen.begin(), chosen.end(), c.code) == chosen.end()) {
                chosen.push_back(c.code);
                return;
            }
    };
    // These two picks come before the open ones, or five units of higher worth could crowd out the
    // front line or the ranged unit.
    take([](const Candidate& c) { return c.role == Role::Melee || c.role == Role::Tank; });
    take([](const Candidate& c) { return c.role == Role::Ranged; });
    for (int n = 0; n < AvailableUnits::NumOfAvailableUnits; ++n) take([](const Candidate&) { return true; });

    // Slots holding a unit not chosen take a chosen one not yet in the row.
    for (std::int32_t slot = 0; slot < AvailableUnits::NumOfAvailableUnits; ++slot) {
        // A chosen unit already in the row keeps its slot. If fewer units are chosen than there
        // are slots, a slot with no candidate left keeps what it holds.
        const auto* current = row.availableUnits[slot]->getComponent<AvailableUnit>();
        if (std::find(chosen.begin(), chosen.end(), current->unitCode) != chosen.end()) continue;
        for (const auto& code : chosen) {
            bool inRow = false;
            // The row is read anew for each code, since an earlier ReBuildList may have placed it;
            // this keeps a unit out of two slots.
            for (const auto* o : row.availableUnits) inRow |= o->getComponent<AvailableUnit>()->unitCode == code;
            SelectableUnit* icon = units.GetSelectableUnit(code);
            if (inRow || !icon || !icon->IsEnable()) continue;
            row.ReBuildList(code, slot);
            break;
        }
    }
    // Records what the row really holds, including units that stayed without being chosen.
    for (const auto* o : row.availableUnits) lastUsed_[o->getComponent<AvailableUnit>()->unitCode] = stage;

    // Reinforcing the formation, the cheapest step first, while the score pays.
    for (bool bought = true; bought;) {
        bought = false;
        std::int32_t best = -1;
        std::int64_t bestPrice = INT64_MAX;
        for (const auto* o : row.availableUnits) {
            const std::string& code = o->getComponent<AvailableUnit>()->unitCode;
            const std::string place = Config::GetPlaceNoToString();
            if (code == Const::NonSelectUnitCode ||
                Config::GetMaxNumOfSummons(place, code) >= Config::GetLimitNumSummons(code))
                continue;
            const std::int64_t step =
                price(code) * (Config::GetIncreaseCount(place, code) + 1) * Button::BtnReinforcement::ReinforcementRate;
            const auto index = std::find(units.selectableList.begin(), units.selectableList.end(), code);
            // OnClick needs a roster index, so a unit missing from the list is passed over; on
            // equal prices the earlier slot wins.
            if (step < bestPrice && index != units.selectableList.end()) {
                bestPrice = step;
                best = static_cast<std::int32_t>(index - units.selectableList.begin());
            }
        }
        // If the cheapest step is too dear, so are the others. A refused tap below ends the loop
        // as well.
        if (best < 0 || bestPrice > Config::GetAccumulateScore()) break;
        units.OnClick(best);
        bought = Buy(units.btnReinforcement);
    }
    // The drop in score covers hiring and reinforcing together.
    spent_ += score0 - Config::GetAccumulateScore();
}

}  // namespace Com::Quenby::Ostral
