// The purchase plan of one turn: saboteurs while the enemy has more, the
// supply trucks up to their quotas, then the best attackers of the enemy's
// strongest remaining prototypes.
#include "game/ai/CTileEvaluator.h"

#include "engine/os/Random.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGameWorld.h"

#include <algorithm>

namespace Korvath::AI {

using Game::CUnitCommander;
using Prototypes::CPrototypeUnit;

namespace {

// A German and an American prototype; only the first is ever bought.
struct SPair {
    const CPrototypeUnit* own = nullptr;
    const CPrototypeUnit* other = nullptr;
    // The null check keeps a missing unit from matching a side of the pair that is itself null.
    bool Holds(const CPrototypeUnit* unit) const { return unit != nullptr && (unit == own || unit == other); }
};

SPair Pair(const char* own, const char* other)
{
    const auto* database = Prototypes::CPrototypeDatabase::GetInstance();
    return {database->GetPrototypeAs<CPrototypeUnit>(own), database->GetPrototypeAs<CPrototypeUnit>(other)};
}

// One turn's planning state.
struct SPlanner {
    const Game::CGameWorld& world;
    // References to the evaluator's own members, so a purchase shows up in its plan at once.
    const std::vector<CUnitCommander*>& places;
    std::vector<const CPrototypeUnit*>& plan;
    // Index 1 pays for saboteurs, trucks and the strongest enemies, index 0 for the randomly
    // picked enemy.
    int halves[2] = {0, 0}; // first, second
    // Reset at the start of each pass. It keeps the planning loop going and holds back further
    // trucks within a pass.
    bool boughtInPass = false;

    // The first place that sells it, paid from the half named.
    bool Buy(const CPrototypeUnit* unit, int half)
    {
        // Units priced at zero or less are refused: they would never use up the budget, and the
        // loop in PlanPurchases could run forever.
        if (unit == nullptr || unit->GetPrice() <= 0 || unit->GetPrice() > halves[half]) {
            return false;
        }
        for (const CUnitCommander* place : places) {
            // Without any place that sells the unit nothing is bought and nothing is deducted. The
            // place found is not noted in the plan.
            if (world.CanBuyUnitAt(place->GetPrototype()->GetName(), unit)) {
                plan.push_back(unit);
                halves[half] -= unit->GetPrice();
                boughtInPass = true;
                return true;
            }
        }
        return false;
    }
};

} // namespace

void CTileEvaluator::SplitBudget(int credits, int& first, int& second)
{
    // Whole-number division throughout, with any odd credit going to the second half: 1005 credits
    // leave 905, split into 452 and 453.
    const int budget = credits - credits / 10;
    first = budget / 2;
    second = budget - budget / 2;
}

// Adds up the enemy's hit points per prototype, subtracts what the own stacks can already deal
// with, and spends the budget on what remains. Nothing is paid here; the result is only a list of
// units.
void CTileEvaluator::PlanPurchases(const std::vector<CUnitCommander*>& stacks)
{
    // Cleared before the early return, so that no plan from an earlier turn is left standing.
    m_purchasePlan.clear();
    m_purchasePlaces.clear();
    const Game::CGameWorld* world = Game::CGameWorld::GetInstance();
    if (world == nullptr || m_player == nullptr) {
        return;
    }
    const SPair saboteurs = Pair("Infantry_ger_saboteur01", "infantry_usa_saboteur01");
    const SPair fuel = Pair("truck_ger_Fuel", "truck_usa_Fuel");
    const SPair ammunition = Pair("truck_ger_Ammunition", "truck_usa_Ammunition");
    const SPair construction = Pair("truck_ger_construction", "truck_usa_construction");
    const int aerialType = Prototypes::GetUnitTypeId("aerial");

    // Enemy saboteur stacks minus own ones; a positive balance asks for more.
    int saboteurBalance = 0;
    std::map<int, float> strength;
    // All enemies must be summed up before the next loop, which subtracts from these totals.
    for (const CUnitCommander* stack : stacks) {
        if (!IsOwn(stack)) {
            saboteurBalance += saboteurs.Holds(stack->GetPrototype()) ? 1 : 0;
            strength[stack->GetPrototype()->GetId()] += static_cast<float>(stack->GetTotalHitPoints());
        }
    }
    int aerial = 0;
    int others = 0;
    int fuelTrucks = 0;
    int ammunitionTrucks = 0;
    int constructionTrucks = 0;
    for (CUnitCommander* stack : stacks) {
        if (!IsOwn(stack)) {
            continue;
        }
        const CPrototypeUnit* prototype = stack->GetPrototype();
        (prototype->GetUnitType() == aerialType ? aerial : others) += 1;
        saboteurBalance -= saboteurs.Holds(prototype) ? 1 : 0;
        fuelTrucks += fuel.Holds(prototype) ? 1 : 0;
        ammunitionTrucks += ammunition.Holds(prototype) ? 1 : 0;
        constructionTrucks += construction.Holds(prototype) ? 1 : 0;
        if (world->IsBuyingPlace(prototype->GetName())) {
            m_purchasePlaces.push_back(stack);
        }
        // Each own stack is set against a single enemy prototype, the one it damages most among
        // those with strength left. The targets are sorted by value, so the first match is the
        // best.
        for (const SRated& target : GetTargetsOf(prototype->GetId())) {
            const auto found = strength.find(target.prototypeId);
            if (found != strength.end() && found->second > 0.0f) {
                // Damage 40 with 5 members takes 200 off a strength of 500. The rest may fall
                // below zero, which marks the prototype as dealt with.
                found->second -= target.value * static_cast<float>(stack->GetMembers().size());
                break;
            }
        }
    }

    SPlanner planner{*world, m_purchasePlaces, m_purchasePlan};
    SplitBudget(m_player->GetCredits(), planner.halves[0], planner.halves[1]);
    // Rounded down, so 45 stacks that are not aerial allow 4 fuel trucks, 4 ammunition trucks and
    // 1 construction truck, while fewer than 10 allow none. The trucks themselves count among
    // these stacks.
    const int fuelQuota = others / 10;
    const int ammunitionQuota = others / 10;
    const int constructionQuota = others / 30;
    const auto* database = Prototypes::CPrototypeDatabase::GetInstance();
    std::vector<std::pair<int, float>> sorted;
    // Buys the attackers of one strength entry from the half named.
    const auto buyAgainst = [&](std::pair<int, float>& entry, int half, bool reduce) {
        const std::vector<SRated>* attackers = GetAttackersOf(entry.first);
        if (attackers == nullptr) {
            return;
        }
        for (const SRated& rated : *attackers) {
            // The cast relies on the attack lists holding only ids of unit prototypes, which is
            // how ComputeAttackValues builds them.
            const auto* unit = static_cast<const CPrototypeUnit*>(database->GetPrototypeById(rated.prototypeId));
            const bool isAerial = unit->GetUnitType() == aerialType;
            // Tested once per prototype and not per unit, so at exactly 20 up to a full stack can
            // still be added.
            if (isAerial && aerial > 20) {
                continue;
            }
            // At most one full stack of each attacker per call, best attackers first, as long as
            // the half can pay.
            for (int n = 0; n < unit->GetMaxStackSize(); ++n) {
                if (planner.Buy(unit, half)) {
                    aerial += isAerial ? 1 : 0;
                    entry.second -= reduce ? rated.value : 0.0f;
                }
            }
        }
    };
    // Repeats while something was bought. Each purchase lowers a half by a positive price, so the
    // loop must end.
    do {
        planner.boughtInPass = false;
        // Sorted anew in each pass, since the purchases of the last one lowered some strengths.
        // Equal strengths stay in order of their ids.
        sorted.assign(strength.begin(), strength.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (saboteurBalance > 0 && planner.Buy(saboteurs.own, 1)) {
            --saboteurBalance;
        }
        if (fuelTrucks < fuelQuota && planner.Buy(fuel.own, 1)) {
            ++fuelTrucks;
        }
        // Waits for a pass without a saboteur or fuel truck, as the construction truck waits for
        // all three, so a pass adds no more than one truck.
        if (!planner.boughtInPass && ammunitionTrucks < ammunitionQuota && planner.Buy(ammunition.own, 1)) {
            ++ammunitionTrucks;
        }
        if (!planner.boughtInPass && constructionTrucks < constructionQuota && planner.Buy(construction.own, 1)) {
            ++constructionTrucks;
        }
        for (auto& entry : sorted) {
            if (entry.second > 0.0f) {
                buyAgainst(entry, 1, true);
            }
        }
        if (!sorted.empty()) {
            auto& entry = sorted[static_cast<std::size_t>(Os::Rand()) % sorted.size()];
            if (entry.second > 0.0f) {
                // Paid from the other half and without lowering the strength, so this extra
                // purchase does not affect the order of the next pass.
                buyAgainst(entry, 0, false);
            }
        }
        for (const auto& entry : sorted) {
            // Writes the reduced strengths back, because sorted is rebuilt from this map in the
            // next pass.
            strength[entry.first] = entry.second;
        }
    } while (planner.boughtInPass);
    // A plan of fewer than four units is dropped entirely. The list of places stays filled.
    if (m_purchasePlan.size() < 4) {
        m_purchasePlan.clear();
    }
}

} // namespace Korvath::AI
