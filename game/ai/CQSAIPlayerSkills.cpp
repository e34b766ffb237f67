// The skill roll with its chance per skill name, and the choice of an
// attack by its score.
#include "game/ai/CQSAIPlayer.h"

#include "engine/os/Random.h"
#include "engine/os/Ticks.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CGridTile.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Korvath::Game {

namespace {

bool Named(const std::string& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// Appends to targets and never clears it. An empty list adds nothing, which also keeps the modulo
// from dividing by zero.
void PickRandomTile(const std::vector<CGridTile*>& tiles, std::vector<CGridTile*>& targets)
{
    if (!tiles.empty()) {
        targets.push_back(tiles[static_cast<std::size_t>(Os::Rand()) % tiles.size()]);
    }
}

// "tracer" and "mark": the smaller the stack, the less worth marking.
int MarkChance(const std::vector<CGridTile*>& tiles, std::vector<CGridTile*>& targets)
{
    // Looks for the tile whose unit prototype has the smallest size. Size 30 gives a chance of 70,
    // and size 100 or more gives 0. On equal sizes the first tile stays chosen, because the
    // comparison is strict.
    int smallest = INT_MAX;
    CGridTile* chosen = nullptr;
    for (CGridTile* tile : tiles) {
        const CUnitCommander* stack = tile->GetUnit();
        if (stack != nullptr && stack->GetPrototype()->GetSize() < smallest) {
            smallest = stack->GetPrototype()->GetSize();
            chosen = tile;
        }
    }
    if (chosen == nullptr) {
        return 0;
    }
    targets.push_back(chosen);
    return std::max(0, 100 - smallest);
}

// Fallback for skills without a rule of their own: attack skills get 80, the others 0 and are
// therefore not used by the computer.
int DefaultChance(const CSpecialSkillBase& skill, std::vector<CGridTile*>& targets)
{
    if (!skill.IsAttackSkill()) {
        return 0;
    }
    PickRandomTile(skill.GetTargetTiles(), targets);
    return 80;
}

} // namespace

// Returns a percentage for the roll in UseSkill and fills targets with the tiles to activate on.
// The result is 0 when the skill cannot be activated, is already active, or is targeted but has no
// tile to aim at.
int CQSAIPlayer::GetSkillChance(CUnitCommander* stack, CSpecialSkill* interface, std::vector<CGridTile*>& targets)
{
    targets.clear();
    CSpecialSkillBase* skill = CSpecialSkillBase::From(interface);
    if (skill == nullptr || !skill->CanActivate() || skill->IsActive()) {
        return 0;
    }
    const bool targeted = skill->GetActivationType() == SSkillDefinition::Targeted;
    if (targeted) {
        // Must run before the tile list is read, since every rule below picks from that list.
        skill->RefreshTargetTiles();
        if (skill->GetTargetTiles().empty()) {
            return 0;
        }
    }
    const std::string& name = skill->GetName();
    const std::vector<CGridTile*>& tiles = skill->GetTargetTiles();
    int chance = 0;
    if (name.find("refill") != std::string::npos && name.find("vehicle") != std::string::npos) {
        // Takes every tile instead of one, so UseSkill activates the skill on each of them.
        targets = tiles;
        chance = 100;
    } else if (Named(name, {"hit_and_run", "wild_mustang", "outmaneuver"})) {
        chance = 100;
    } else if (name == "destroy_bridge") {
        chance = 20;
    } else if (name == "repair_bridge") {
        chance = 10;
    } else if (name == "cover") {
        // IsTileWorthIt rates the tile through SupportFrom, which rebuilds the stack's attack
        // targets as a side effect.
        chance = IsTileWorthIt(stack->GetTile(), stack, false) ? 75 : 5;
    } else if (Named(name, {"tracer", "mark"})) {
        chance = MarkChance(tiles, targets);
    } else if (name == "sniper") {
        // The list may have been left over from rating some other tile, so it is rebuilt first.
        // The skill is a substitute for a normal attack: with even one attack target the chance is
        // 0.
        stack->RefreshAttackTargets(false, nullptr);
        chance = stack->GetAttackTargets().empty() ? 100 : 0;
        PickRandomTile(tiles, targets);
    } else if (Named(name, {"capture_container", "stop_capture_container"})) {
        chance = 100;
        PickRandomTile(tiles, targets);
    } else if (name == "camouflage") {
        chance = 45;
    } else if (name == "uncover") {
        chance = 40;
    } else if (Named(name, {"block_weapons", "block_container", "block_movement"})) {
        chance = 80;
        PickRandomTile(tiles, targets);
    } else if (name == "alert") {
        const auto* prototype = stack->GetPrototype();
        // Short range or fuel of 5 or less makes alert likely, 100 on a worthwhile tile and 70
        // elsewhere. Tiles that DefaultChance may add below have no effect, as UseSkill activates
        // alert without a tile.
        if (prototype->GetRange() <= 2.0f || stack->GetFuel() <= 5) {
            chance = IsTileWorthIt(stack->GetTile(), stack, false) ? 100 : 70;
        } else if (stack->GetMembers().size() > 5 && prototype->GetHitPoints() <= 300) {
            chance = 20;
        } else {
            chance = DefaultChance(*skill, targets);
        }
    } else {
        chance = DefaultChance(*skill, targets);
    }
    // A targeted skill activated on no tile does nothing (the bridge skills).
    if (targeted && chance > 0 && targets.empty()) {
        PickRandomTile(tiles, targets);
    }
    return chance;
}

bool CQSAIPlayer::ActivateSkill(CSpecialSkill* interface, CGridTile* tile, CUnitCommander* stack)
{
    CSpecialSkillBase* skill = CSpecialSkillBase::From(interface);
    // Activate's outcome is read from the skill's state, so these three values must be taken
    // before the call. A change in any one of them counts as success.
    const std::size_t targets = skill->GetTargets().size();
    const int cooldown = skill->GetCooldownLeft();
    const bool active = skill->IsActive();
    skill->Activate(tile, stack);
    return skill->GetTargets().size() != targets || skill->GetCooldownLeft() != cooldown || skill->IsActive() != active;
}

// Goes through the skills of the first member in order and stops at the first that passes its
// roll, even if its activation then fails. Earlier skills thus take precedence: after one with
// chance 80, a second with 45 is used in about 9 of 100 cases (0.2 * 0.45).
bool CQSAIPlayer::UseSkill(CUnitCommander* stack, bool unused, bool execute)
{
    static_cast<void>(unused);
    if (stack->GetCarrier() != nullptr || stack->GetMembers().empty()) {
        return false;
    }
    std::vector<CGridTile*> targets;
    for (const auto& owned : stack->GetMembers().front()->GetSkills()) {
        CSpecialSkill* skill = owned.get();
        const int chance = GetSkillChance(stack, skill, targets);
        // The remainder is at most 99, so a chance of 100 always passes.
        if (Os::Rand() % 100 >= chance) {
            continue;
        }
        if (!execute) {
            // Only the stack is queued; which skill passed the roll is not remembered.
            m_queuedAttackers.push_back(stack);
            return true;
        }
        const int type = CSpecialSkillBase::From(skill)->GetActivationType();
        bool activated = false;
        if (skill->GetName() == "alert") {
            activated = ActivateSkill(skill, nullptr, stack);
        } else if (type == SSkillDefinition::Targeted) {
            for (CGridTile* tile : targets) {
                // ActivateSkill stands left of the || on purpose: the other way round, the first
                // success would skip all remaining tiles.
                activated = ActivateSkill(skill, tile, nullptr) || activated;
            }
        } else {
            // The owner stack, as the panel's button passes it.
            activated = ActivateSkill(skill, nullptr, stack);
        }
        if (activated) {
            ++m_counters.skillsUsed;
        }
        return activated;
    }
    return false;
}

// Rates how well the expected damage e fits the target's hit points h, with 1 as the best at h
// equal to e. Too little damage costs more than too much: h 100 and e 50 give 0.4 + 0.3 = 0.7,
// while h 50 and e 100 give 0.2 + 0.6 = 0.8. The caller must pass e above zero.
float CQSAIPlayer::AttackScore(float h, float e)
{
    return 0.39999998f * std::min(1.0f, h / e) + 0.6f * std::min(1.0f, e / h);
}

bool CQSAIPlayer::Attack(CUnitCommander* stack, bool requireScore, bool execute)
{
    if (stack->GetCarrier() != nullptr) {
        return false;
    }
    stack->RefreshAttackTargets(false, nullptr);
    // A copy, so that best keeps pointing at a valid record even if the stack's own list is
    // rebuilt during the loop.
    const std::vector<SAttackTarget> records = stack->GetAttackTargets();
    const SAttackTarget* best = nullptr;
    float bestScore = 0.0f;
    for (const SAttackTarget& record : records) {
        if (record.target == nullptr || record.target->IsRemoved()) {
            continue;
        }
        const float h = static_cast<float>(record.target->GetTotalHitPoints());
        const SCombatForecast f = stack->EstimateCombat(record.target);
        // Mean damage times hit probability: 40 to 60 damage at 50 percent gives 25.
        const float e = static_cast<float>(f.attackMinDamage + f.attackMaxDamage) * (f.attackHitChance / 100.0f) * 0.5f;
        // An attack that does no damage only draws return fire.
        if (!(e > 0.0f)) {
            continue;
        }
        const float score = AttackScore(h, e);
        // Strictly greater, so the first of several equal targets is kept.
        if (best == nullptr || score > bestScore) {
            best = &record;
            bestScore = score;
        }
    }
    if (best == nullptr || (requireScore && bestScore < 0.39999998f)) {
        return false;
    }
    if (execute) {
        const SAttackTarget chosen = *best;
        stack->StartAttack(chosen, false, Os::GetTickCount());
        ++m_counters.attacksStarted;
    } else {
        // Without execute the stack is only queued; the chosen target is not stored with it.
        m_queuedAttackers.push_back(stack);
    }
    return true;
}

} // namespace Korvath::Game
