// The choice of a tile to move to: each reachable tile rated for the stack
// and compared with the one it stands on.
#include "game/ai/CQSAIPlayer.h"

#include "game/ai/CTileEvaluator.h"
#include "game/missions/CCity.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/units/CUnitCommander.h"
#include "game/world/CGridTile.h"

#include <cmath>

namespace Korvath::Game {

namespace {

// What a tile offers as transport, judged by the unit standing on it: None without container
// rules, otherwise Mobile or Static by whether its range is above zero.
enum class ECarrier {
    None,
    Mobile,
    Static
};

ECarrier CarrierOn(const CGridTile* tile)
{
    const CUnitCommander* stack = tile != nullptr ? tile->GetUnit() : nullptr;
    if (stack == nullptr || stack->GetPrototype()->GetContainerRules() == nullptr) {
        return ECarrier::None;
    }
    return stack->GetPrototype()->GetRange() > 0.0f ? ECarrier::Mobile : ECarrier::Static;
}

template <class TList>
const TList* Entry(const std::map<int, TList>& lists, int id)
{
    const auto found = lists.find(id);
    return found != lists.end() ? &found->second : nullptr;
}

} // namespace

// Sums the fire of the enemy shooters that the last evaluation recorded for this cell and for the
// stack's prototype. Both lists are filled in step by CTileEvaluator::RateFire, so index i means
// the same shooter in each. Without entries the threat is 0.
float CQSAIPlayer::ThreatOn(const AI::STileCell& cell, CUnitCommander* stack) const
{
    const int id = stack->GetPrototype()->GetId();
    const auto* fire = Entry(cell.enemyFire, id);
    const auto* shooters = Entry(cell.enemyShooters, id);
    if (fire == nullptr || shooters == nullptr) {
        return 0.0f;
    }
    const float hitPoints = static_cast<float>(stack->GetPrototype()->GetHitPoints());
    float threat = 0.0f;
    for (std::size_t i = 0; i < fire->size() && i < shooters->size(); ++i) {
        CUnitCommander* shooter = (*shooters)[i];
        // The lists date from the last evaluation, and a shooter may have been removed since then.
        if (shooter->IsRemoved()) {
            continue;
        }
        shooter->RefreshAttackTargets(false, nullptr);
        const std::size_t records = shooter->GetAttackTargets().size();
        // A shooter with several targets is unlikely to pick this one, so its share is divided
        // among them: an entry of 2 against 100 hit points counts 50 when the shooter has 4
        // targets. With no targets the weight stays 1.
        const float w = records > 0 ? 1.0f / static_cast<float>(records) : 1.0f;
        threat += (*fire)[i] * hitPoints * w;
    }
    return threat;
}

// The average expected damage over all targets the stack could attack from the tile, 0 if there
// are none. The stack's attack targets are left as seen from this tile, so code that needs them
// for the real position must refresh them first, as Attack does.
float CQSAIPlayer::SupportFrom(CGridTile* tile, CUnitCommander* stack)
{
    stack->RefreshAttackTargets(false, tile);
    const std::vector<SAttackTarget>& records = stack->GetAttackTargets();
    if (records.empty()) {
        return 0.0f;
    }
    float sum = 0.0f;
    const std::size_t count = records.size();
    for (std::size_t i = 0; i < count; ++i) {
        CUnitCommander* target = stack->GetAttackTargets()[i].target;
        const SCombatForecast f = stack->EstimateCombat(target);
        // The hit chance goes in as a percentage, so 40 to 60 damage at 50 percent yields 2500.
        // The limits of 100 and 300 in CompareTileOptions are applied to values of this scale.
        sum += static_cast<float>(f.attackMinDamage + f.attackMaxDamage) * f.attackHitChance * 0.5f;
    }
    return sum / static_cast<float>(count);
}

STileOption CQSAIPlayer::GetTileOption(CGridTile* tile, CUnitCommander* stack)
{
    STileOption option;
    option.tile = tile;
    const AI::STileCell* cell = tile != nullptr ? m_evaluator->GetCell(tile->GetColumn(), tile->GetRow()) : nullptr;
    option.cell = cell;
    // With no tile or a tile outside the grid, the remaining fields keep their defaults.
    if (cell == nullptr) {
        return option;
    }
    option.cityValue = cell->cityValue;
    const auto cover = cell->cover.find(stack->GetPrototype()->GetUnitType());
    option.cover = cover != cell->cover.end() ? cover->second : 0.0f;
    option.attraction = cell->attraction;
    option.threat = ThreatOn(*cell, stack);
    option.support = SupportFrom(tile, stack);
    return option;
}

// Value of the tile for holding or taking its city, scaled from the cell's city value; 0 means no
// reason to go there for the city's sake.
float CQSAIPlayer::GetCityDefenceValue(const STileOption& option, CUnitCommander* stack) const
{
    const float v = option.cityValue;
    const CCity* city = option.tile != nullptr ? option.tile->GetCity() : nullptr;
    if (!(v > 0.0f) || city == nullptr) {
        return 0.0f;
    }
    // Filled by CTileEvaluator::RateReach; here it only matters whether any enemy can get to the
    // tile.
    const bool reached = option.cell != nullptr && !option.cell->enemyReach.empty();
    const CPlayer* owner = city->GetTileOwner(option.tile);
    if (owner == this) {
        const CUnitCommander* occupant = option.tile->GetUnit();
        if (occupant == nullptr || occupant == stack) {
            // An own tile needs a guard only while an enemy can reach it, and the stack itself
            // does not count as another occupant.
            return reached ? 0.5f * v : 0.0f;
        }
        if (stack->CanMergeWith(*occupant)) {
            return reached ? 0.3f * v : v;
        }
        return 0.0f;
    }
    int foreign = 0;
    for (const SCityTile& record : city->GetTiles()) {
        foreign += record.owner != nullptr && record.owner != this ? 1 : 0;
    }
    // The last tile still in foreign hands is worth half as much again. With v at 0.8, taking it
    // in a city that has an owner gives 2 * 0.8 * 1.5 = 2.4, while an unowned tile gives plain
    // 0.8.
    const float x = foreign == 1 ? 1.5f : 1.0f;
    if (owner == nullptr) {
        return v;
    }
    return city->GetOwner() != nullptr ? 2.0f * v * x : 1.5f * v * x;
}

// Returns -1 when a is better and 1 otherwise, never 0, so b wins ties. Move passes the best tile
// so far as b, which keeps a stack in place unless another tile is really better. As ties give 1
// in both orders, this cannot serve as a sorting predicate.
int CQSAIPlayer::CompareTileOptions(const STileOption& a, const STileOption& b, CUnitCommander* stack) const
{
    const ECarrier onA = CarrierOn(a.tile);
    const ECarrier onB = CarrierOn(b.tile);
    bool aWins = false;
    if (onA != ECarrier::None && onB != ECarrier::None) {
        if ((onA == ECarrier::Mobile) != (onB == ECarrier::Mobile)) {
            // A static carrier beats a mobile one; two of the same kind are decided by the lower
            // threat.
            aWins = onB == ECarrier::Mobile;
        } else {
            aWins = a.threat < b.threat;
        }
    } else if (onA != ECarrier::None) {
        // A static carrier is preferred only if fighting from the plain tile would cost more than
        // it brings. The branch below mirrors this for b, and a mobile carrier loses to a plain
        // tile in both.
        aWins = onA == ECarrier::Static && b.support - b.threat < 0.0f;
    } else if (onB != ECarrier::None) {
        aWins = onB == ECarrier::Mobile || !(a.support - a.threat < 0.0f);
    } else {
        const float dA = GetCityDefenceValue(a, stack) * a.attraction;
        const float dB = GetCityDefenceValue(b, stack) * b.attraction;
        if (dA > 0.0f || dB > 0.0f) {
            // City values closer than 0.01 count as equal and leave the decision to the threat.
            // Attraction divides threat and multiplies gains throughout, so a higher one helps on
            // both sides.
            aWins = std::fabs(dA - dB) < 0.01f ? a.threat / a.attraction < b.threat / b.attraction : dA > dB;
        } else if (a.support == 0.0f && b.support == 0.0f && std::fabs(a.threat - b.threat) < 100.0f) {
            // With nothing to attack from either tile and nearly equal threat, only cover is left
            // to tell them apart.
            aWins = a.cover * a.attraction > b.cover * b.attraction;
        } else {
            const float vA = a.attraction * a.support - a.threat / a.attraction;
            const float vB = b.attraction * b.support - b.threat / b.attraction;
            const float diff = vA - vB;
            const float pA = a.attraction * a.support;
            const float pB = b.attraction * b.support;
            // Close totals are decided by the attack part if that differs by more than 300. With
            // attraction 1, support 2000 and threat 1900 beat support 1000 and threat 800,
            // although the totals are 100 and 200.
            if (std::fabs(diff) <= 300.0f) {
                if (pA - 300.0f > pB) {
                    aWins = true;
                } else if (pB > pA + 300.0f) {
                    aWins = false;
                } else {
                    aWins = diff > 0.0f;
                }
            } else {
                aWins = diff > 0.0f;
            }
        }
    }
    return aWins ? -1 : 1;
}

bool CQSAIPlayer::IsTileWorthIt(CGridTile* tile, CUnitCommander* stack, bool ignoreCity)
{
    if (stack->GetCarrier() != nullptr) {
        // For a carried stack any tile other than its present map tile is worth going to.
        return tile != stack->GetMapTile();
    }
    const STileOption option = GetTileOption(tile, stack);
    const CUnitCommander* occupant = tile != nullptr ? tile->GetUnit() : nullptr;
    if (option.attraction > 1.1f || option.support != 0.0f || (occupant != nullptr && occupant != stack)) {
        return true;
    }
    return !ignoreCity && GetCityDefenceValue(option, stack) > 0.0f;
}

// Returns true if a move was queued or the stack was queued to attack from where it stands, false
// if there is nothing worthwhile to do.
bool CQSAIPlayer::Move(CUnitCommander* stack)
{
    CGridTile* here = stack->GetMapTile();
    if (here == nullptr || stack->GetReachableTiles().empty()) {
        return false;
    }
    // The present tile is the first one to beat.
    STileOption best = GetTileOption(here, stack);
    const std::vector<SReachableTile>& records = stack->GetReachableTiles();
    const SReachableTile* chosen = nullptr;
    for (const SReachableTile& record : records) {
        const STileOption option = GetTileOption(record.destination, stack);
        if (CompareTileOptions(option, best, stack) == -1) {
            best = option;
            chosen = &record;
        }
    }
    if (chosen != nullptr) {
        // The comparison only ranks tiles against each other; this checks that the winner has a
        // value of its own.
        if (!IsTileWorthIt(chosen->destination, stack, false)) {
            return false;
        }
        // Copied, because chosen points into the stack's reachable tiles and the order must
        // survive if queuing changes them.
        const SReachableTile order = *chosen;
        QueueMove(stack, order);
        return true;
    }
    if (IsTileWorthIt(here, stack, false)) {
        m_queuedAttackers.push_back(stack);
        return true;
    }
    return false;
}

} // namespace Korvath::Game
