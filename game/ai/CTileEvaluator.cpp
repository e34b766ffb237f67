/*
 * Rates the map for the computer player in stages that build on each other. Init creates one cell
 * per grid tile with its city value and cover, and ComputeAttackValues works out which prototype
 * can hurt which and how much. Evaluate then resets the cells and refills them from the stacks on
 * the map: fire first, then attraction and enemy reach, and finally the purchase plan. RateFire
 * takes its numbers from the attack table, so without ComputeAttackValues no fire is recorded. The
 * stack and reach lists are members reused as scratch, so one evaluator must not run two
 * evaluations at once.
 */
#include "game/ai/CTileEvaluator.h"

#include "engine/os/Random.h"
#include "game/ai/AIWorld.h"
#include "game/ai/CQSAIPlayer.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeCity.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeTerrain.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/movement/HexRing.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"

#include <algorithm>
#include <set>

namespace Korvath::AI {

using Game::CUnitCommander;
using Prototypes::CPrototypeDatabase;
using Prototypes::CPrototypeUnit;

namespace {

// The attacker goes into the upper 32 bits and the target into the lower ones, so (2, 5) and (5,
// 2) are different keys. The step through the unsigned 32-bit type keeps a negative id from
// spreading its sign into the other half.
std::uint64_t Key(int attacker, int target)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(attacker)) << 32) |
           static_cast<std::uint32_t>(target);
}

// Highest value first. Being stable, the sort leaves equal values in database order, which keeps
// purchase plans repeatable.
void SortByValue(std::vector<CTileEvaluator::SRated>& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
}

int CityIncome(const Game::CCity& city)
{
    const Prototypes::CPrototypeCity* type = city.GetPrototype();
    return city.GetTileCount() * type->GetCreditsPerTile() + type->GetCreditsForOwner();
}

} // namespace

float EstimateDamage(const CPrototypeUnit* attacker, const CPrototypeUnit* target, int& weaponIndex)
{
    // Stays -1 if no weapon fits, which lets the caller tell that apart from a weapon that does
    // zero damage.
    weaponIndex = -1;
    const auto& weapons = attacker->GetWeapons();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const Prototypes::CPrototypeWeapon* weapon = weapons[i];
        if (weapon == nullptr || !weapon->CanAttack(target->GetUnitType())) {
            continue;
        }
        const auto& multiplicators = attacker->GetInaccuracyMultiplicators();
        const float multiplicator = i < multiplicators.size() ? multiplicators[i] : 1.0f;
        const float e = multiplicator * static_cast<float>(weapon->GetInaccuracy());
        const float h = static_cast<float>(target->GetSize());
        // The share of shots that hit: all of them while the inaccuracy e does not exceed the
        // target's size h, else h / e. Inaccuracy 50 against size 20 gives 1 - 30 / 50 = 0.4.
        const float f = e <= h ? 1.0f : 1.0f - (e - h) / e;
        const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
        const float d = database->GetDamageModifier(weapon->GetAttackType(), target->GetArmorType()) *
                        static_cast<float>(weapon->GetAttackDamage());
        float result = d * f;
        if (weapon->GetExplosionRadius() > 0) {
            // Explosive weapons get half damage for the share that misses, times the database's
            // multiplier. With d 100, f 0.4 and multiplier 1 the result is 40 + 30 = 70.
            result += database->GetExplosionDamageMultiplier() * d * 0.5f * (1.0f - f);
        }
        weaponIndex = static_cast<int>(i);
        // The first usable weapon decides, even if a later one would do more damage.
        return result;
    }
    return 0.0f;
}

void CTileEvaluator::Init(Game::CGrid* grid)
{
    // Has to be set before the loop below, since GetCell returns null without a grid.
    m_grid = grid;
    m_cells.assign(static_cast<std::size_t>(grid->GetColumns()) * static_cast<std::size_t>(grid->GetRows()),
                   STileCell{});
    // City values are relative to the city with the highest income: 50 against a largest income of
    // 200 gives 0.25.
    int largest = 0;
    for (const Game::CCity* city : GetCities()) {
        largest = std::max(largest, CityIncome(*city));
    }
    // Many prototypes can share a unit type; the set makes sure cover is computed once for each.
    std::set<int> unitTypes;
    const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
    for (unsigned i = 0; database != nullptr && i < database->GetUnitPrototypeCount(); ++i) {
        unitTypes.insert(database->GetUnitPrototype(i)->GetUnitType());
    }
    for (int row = 0; row < grid->GetRows(); ++row) {
        for (int column = 0; column < grid->GetColumns(); ++column) {
            const Game::CGridTile* tile = grid->GetTile(column, row);
            STileCell& cell = *GetCell(column, row);
            const Game::CCity* city = tile != nullptr ? tile->GetCity() : nullptr;
            // Without any income every city is worth nothing rather than 0/0.
            cell.cityValue = city != nullptr && largest > 0
                                 ? static_cast<float>(CityIncome(*city)) / static_cast<float>(largest)
                                 : 0.0f;
            for (const int type : unitTypes) {
                if (city != nullptr) {
                    const auto& protection = city->GetPrototype()->GetProtection(type);
                    // Smaller modifiers mean better cover: damage 0.5 and size 0.6 give 0.6 + 0.5
                    // = 1.1. A city replaces the terrain under it. The modifiers must not be zero,
                    // or the cover becomes infinite.
                    cell.cover[type] = 0.3f / protection.damageModifier + 0.3f / protection.sizeModifier;
                } else if (tile != nullptr && tile->GetTerrain() != nullptr) {
                    // Tiles with neither city nor terrain get no entry, which
                    // CQSAIPlayer::GetTileOption reads as cover 0.
                    cell.cover[type] = 0.3f / tile->GetTerrain()->GetSizeModifier(type);
                }
            }
        }
    }
}

void CTileEvaluator::ComputeAttackValues()
{
    m_attackTable.clear();
    m_targetsByAttacker.clear();
    m_attackersByTarget.clear();
    const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
    const unsigned count = database != nullptr ? database->GetUnitPrototypeCount() : 0;
    for (unsigned a = 0; a < count; ++a) {
        const CPrototypeUnit* attacker = database->GetUnitPrototype(a);
        // Creates an entry even for an attacker that can hurt nothing. A target that nothing can
        // attack gets none in the other map, hence the null from GetAttackersOf.
        std::vector<SRated>& targets = m_targetsByAttacker[attacker->GetId()];
        for (unsigned t = 0; t < count; ++t) {
            const CPrototypeUnit* target = database->GetUnitPrototype(t);
            int weapon = -1;
            const float value = EstimateDamage(attacker, target, weapon);
            if (weapon == -1) {
                continue;
            }
            m_attackTable[Key(attacker->GetId(), target->GetId())] = {weapon, value};
            targets.push_back({target->GetId(), value});
            m_attackersByTarget[target->GetId()].push_back({attacker->GetId(), value});
        }
        SortByValue(targets);
    }
    // Sorted only now, because each target's list collects entries from all passes of the outer
    // loop.
    for (auto& entry : m_attackersByTarget) {
        SortByValue(entry.second);
    }
}

STileCell* CTileEvaluator::GetCell(int column, int row)
{
    if (m_grid == nullptr || column < 0 || row < 0 || column >= m_grid->GetColumns() || row >= m_grid->GetRows()) {
        return nullptr;
    }
    // Cells lie row by row: column 3, row 2 on a grid 10 wide is index 23. The pointer becomes
    // invalid when Init assigns the cells again.
    return &m_cells[static_cast<std::size_t>(column + row * m_grid->GetColumns())];
}

const STileCell* CTileEvaluator::GetCell(int column, int row) const
{
    // Shares the bounds check with the other overload; the cast changes nothing in the evaluator.
    return const_cast<CTileEvaluator*>(this)->GetCell(column, row);
}

const CTileEvaluator::SAttackEntry* CTileEvaluator::FindAttack(int attackerId, int targetId) const
{
    const auto found = m_attackTable.find(Key(attackerId, targetId));
    return found != m_attackTable.end() ? &found->second : nullptr;
}

// Returns 0 both for a pair that cannot fight and for one that does no damage. Callers that must
// tell them apart use FindAttack.
float CTileEvaluator::GetAttackValue(const CPrototypeUnit* attacker, const CPrototypeUnit* target) const
{
    const SAttackEntry* entry = FindAttack(attacker->GetId(), target->GetId());
    return entry != nullptr ? entry->value : 0.0f;
}

const std::vector<CTileEvaluator::SRated>& CTileEvaluator::GetTargetsOf(int attackerId) const
{
    // Static, so that the reference returned for an unknown id stays valid.
    static const std::vector<SRated> none;
    const auto found = m_targetsByAttacker.find(attackerId);
    return found != m_targetsByAttacker.end() ? found->second : none;
}

const std::vector<CTileEvaluator::SRated>* CTileEvaluator::GetAttackersOf(int targetId) const
{
    const auto found = m_attackersByTarget.find(targetId);
    return found != m_attackersByTarget.end() ? &found->second : nullptr;
}

// There are only two sides here: a stack of any other owner, or of none, is rated as an enemy.
bool CTileEvaluator::IsOwn(const CUnitCommander* stack) const
{
    return stack->GetOwner() == m_player;
}

void CTileEvaluator::Evaluate()
{
    if (m_seeded) {
        // Must come before PlanPurchases, which draws random numbers. Seed 3 gives 23758 at the
        // first evaluation and 128487 at the second; larger products wrap around, which is well
        // defined for unsigned values.
        Os::SRand(m_seed * 7919u + static_cast<unsigned>(m_evaluations) * 104729u + 1u);
    }
    ++m_evaluations;
    GetStacks(nullptr, m_stacks);
    for (STileCell& cell : m_cells) {
        // The rating steps append to lists and add to sums, so leftovers of the last turn would be
        // counted again.
        cell.Reset();
    }
    if (m_grid == nullptr) {
        return;
    }
    for (CUnitCommander* stack : m_stacks) {
        // Stacks under camouflage, own ones included, contribute no fire, but those of the enemy
        // still count for attraction and reach below. A stack without a tile has no place to fire
        // from.
        if (stack->GetTile() != nullptr && !stack->IsAffectedBySkillNamed("camouflage")) {
            RateFire(stack, IsOwn(stack));
        }
    }
    for (CUnitCommander* stack : m_stacks) {
        if (!IsOwn(stack) && stack->GetTile() != nullptr) {
            RaiseAttraction(stack);
        }
    }
    for (CUnitCommander* stack : m_stacks) {
        if (!IsOwn(stack)) {
            RateReach(stack);
        }
    }
    PlanPurchases(m_stacks);
}

// Records for every unit prototype what this stack means to it: the fire it would face in the
// stack's weapon range, and how well it could attack the stack on its tile.
void CTileEvaluator::RateFire(CUnitCommander* stack, bool own)
{
    const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
    const CPrototypeUnit* prototype = stack->GetPrototype();
    const Game::CGridTile* tile = stack->GetTile();
    const float hitPoints = static_cast<float>(stack->GetTotalHitPoints());
    for (unsigned i = 0; i < database->GetUnitPrototypeCount(); ++i) {
        const CPrototypeUnit* unit = database->GetUnitPrototype(i);
        const int id = unit->GetId();
        // Entries worth nothing would give infinite counts: left out.
        const SAttackEntry* shot = FindAttack(prototype->GetId(), id);
        if (shot != nullptr && shot->value > 0.0f) {
            const Prototypes::CPrototypeWeapon* weapon =
                prototype->GetWeapons()[static_cast<std::size_t>(shot->weaponIndex)];
            // The number of attacks needed to destroy one such unit: 200 hit points at 50 damage
            // give 4.
            const float k = static_cast<float>(unit->GetHitPoints()) / shot->value;
            // Value and shooter are pushed together, and CQSAIPlayer::ThreatOn pairs them by
            // index. Adding to one list alone would assign fire to the wrong stack.
            Game::ForEachTileInRing(*m_grid, tile->GetColumn(), tile->GetRow(), weapon->GetMinRange(),
                                    weapon->GetMaxRange(), [&](Game::CGridTile* inRange) {
                                        STileCell& cell = *GetCell(inRange->GetColumn(), inRange->GetRow());
                                        (own ? cell.ownFire : cell.enemyFire)[id].push_back(k);
                                        (own ? cell.ownShooters : cell.enemyShooters)[id].push_back(stack);
                                    });
        }
        // The reverse direction: how many attacks by that prototype the whole stack would
        // withstand.
        const SAttackEntry* taken = FindAttack(id, prototype->GetId());
        if (taken != nullptr && taken->value > 0.0f) {
            STileCell& cell = *GetCell(tile->GetColumn(), tile->GetRow());
            (own ? cell.ownOnTile : cell.enemyOnTile)[id].push_back(hitPoints / taken->value);
        }
    }
}

void CTileEvaluator::RaiseAttraction(const CUnitCommander* stack)
{
    const CPrototypeUnit* prototype = stack->GetPrototype();
    const bool unarmed = prototype->GetWeapons().empty();
    // Only enemy stacks that cannot move or have no weapons draw the computer's units; armed
    // mobile ones are left out.
    if (prototype->GetRange() != 0.0f && !unarmed) {
        return;
    }
    const Game::CGameWorld* world = Game::CGameWorld::GetInstance();
    // Both bonuses multiply, so an unarmed buying place starts at 2.25. Without a world no stack
    // counts as a buying place.
    float w = world != nullptr && world->IsBuyingPlace(prototype->GetName()) ? 1.5f : 1.0f;
    if (unarmed) {
        w *= 1.5f;
    }
    const Game::CGridTile* tile = stack->GetTile();
    for (int i = 1; i <= 3; ++i) {
        Game::ForEachTileInRing(*m_grid, tile->GetColumn(), tile->GetRow(), i, i + 1, [&](Game::CGridTile* near) {
            GetCell(near->GetColumn(), near->GetRow())->attraction += w;
            w *= 0.5f;
        });
    }
}

void CTileEvaluator::RateReach(CUnitCommander* stack)
{
    // The list is shared by all stacks and still holds the records of the previous one.
    m_reach.clear();
    stack->ComputeReachableTiles(m_reach);
    for (const Game::SReachableTile& record : m_reach) {
        if (record.destination != nullptr) {
            if (STileCell* cell = GetCell(record.destination->GetColumn(), record.destination->GetRow())) {
                cell->enemyReach.push_back(stack);
            }
        }
    }
}

} // namespace Korvath::AI
