/*
 * Resolves a whole exchange at once and spreads what the player sees and hears over later ticks.
 * Run records both sides' starting state, sets their times with Schedule, then lets NextSide and
 * FireShot use up the shot lists until both are empty or a stack has no members. FireShot decides
 * hit, explosion or miss and passes the damage to ApplyDamage. The flags and sums gathered in the
 * two SSide entries then drive React, which places effects and voices at each side's impact tick.
 */
#include "game/units/CCombatExchange.h"

#include "engine/core/CDeferredAction.h"
#include "engine/localization/CLocalizationManager.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/math/CColor.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/units/IUnitServices.h"
#include "game/units/IUnitView.h"
#include "game/units/RuleRound.h"
#include "game/units/UnitEvents.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/services/IWorldUi.h"

namespace Korvath::Game {

namespace {

// The gap between the floating texts of successive shots, so that they do not cover each other.
constexpr std::uint32_t TextStepMs = 500;
// The share of a stack's hit points before the combat from which an attack counts as heavy.
constexpr float HeavyShare = 0.15f;
constexpr int GrowingAbove = 5000; // hit points of prototypes whose end is shown growing
const CColor MissedColour(1.0f, 0.0f, 0.0f, 1.0f);

// Stored as the kind of a fight-log detail, which tells entries with an empty text apart.
enum : int {
    DetailMissed = 0,
    DetailHit = 1,
    DetailExplosion = 2,
    DetailMemberLost = 3,
    DetailDestroyed = 4
};

// Keys are built byte by byte, as the text table widens its file.
std::string Localised(const std::string& key)
{
    std::wstring wide;
    wide.reserve(key.size());
    for (const char c : key) {
        wide.push_back(static_cast<wchar_t>(c));
    }
    return Localization::CLocalizationManager::GetInstance().GetText(wide.c_str());
}

// For example, damage 12 gives the localised text followed by ": -12".
std::string DamageText(const std::string& key, int damage)
{
    return Localised(key) + ": -" + std::to_string(damage);
}

// The local human: the player whose view the map shows.
bool IsLocalHuman(const CPlayer* player)
{
    const CGameWorld* world = CGameWorld::GetInstance();
    return player != nullptr && world != nullptr && world->GetViewingPlayer() == player;
}

const Prototypes::CPrototypeWeapon* PrototypeOf(const SShot& shot)
{
    // A shot may come without a weapon; callers then use neutral values, such as a damage modifier
    // of 1 and no explosion radius.
    return shot.weapon != nullptr ? shot.weapon->GetPrototype() : nullptr;
}

} // namespace

// Only references are kept: both stacks and both lists must outlive the exchange. The lists are
// changed by it, as shots get new times and are removed once fired.
CCombatExchange::CCombatExchange(CUnitCommander& attacker, CUnitCommander& first, CUnitCommander& second,
                                 std::vector<SShot>& firstShots, std::vector<SShot>& secondShots, bool reaction)
    : m_attacker(attacker)
    , m_sides{{&first, &firstShots}, {&second, &secondShots}}
    , m_reaction(reaction)
{}

// Needs firstWeapon of both sides, so Run sets that before the call.
void CCombatExchange::Schedule(std::uint32_t startTick)
{
    SSide& first = m_sides[0];
    SSide& second = m_sides[1];
    // A side without shots is timed from the start, never from tick 0.
    first.time = first.shots->empty() ? startTick : first.shots->front().time;
    first.delay = first.firstWeapon != nullptr ? first.firstWeapon->GetDelayInMs() : 0;
    second.delay = second.firstWeapon != nullptr ? second.firstWeapon->GetDelayInMs() : 0;
    const int initiative = m_attacker.GetPrototype()->GetInitiative();
    // A higher initiative shortens the wait before the second side's shots, and zero or less adds
    // none. With a first time of 10000, a weapon delay of 300 and an initiative of 4, the offset
    // is 250 and the second side's shots get time 10550.
    const int offset = initiative > 0 ? RuleRound(1000.0f / static_cast<float>(initiative)) : 0;
    for (SShot& shot : *second.shots) {
        shot.time = first.time + static_cast<std::uint32_t>(first.delay) + static_cast<std::uint32_t>(offset);
    }
    second.time = second.shots->empty() ? startTick : second.shots->front().time;
}

int CCombatExchange::NextSide(int turn) const
{
    const SSide& first = m_sides[0];
    const SSide& second = m_sides[1];
    // A lone alert side takes every turn while it has shots, because Run's switch to the other
    // side is turned back here. If both or neither are on alert, the sides simply alternate.
    if (turn == 0 && !first.alert && second.alert && !second.shots->empty()) {
        return 1;
    }
    if (turn == 1 && first.alert && !second.alert && !first.shots->empty()) {
        return 0;
    }
    return turn;
}

void CCombatExchange::Run()
{
    std::uint32_t startTick = Os::GetTickCount();
    // The first shot found, looking at the first side before the second, sets the start; the clock
    // is used only when neither side has shots.
    for (SSide& side : m_sides) {
        if (!side.shots->empty()) {
            startTick = side.shots->front().time;
            break;
        }
    }
    for (SSide& side : m_sides) {
        // Fired shots leave the list: the first listed weapon is kept here.
        side.firstWeapon = side.shots->empty() ? nullptr : PrototypeOf(side.shots->front());
        // Taken before any damage, as React measures the losses against it.
        side.totalHitPoints = side.stack->GetTotalHitPoints();
        side.alert = side.stack->IsAffectedBySkillNamed("alert");
    }
    Schedule(startTick);
    // With an empty log m_entry stays null too, and AddDetail then drops the details.
    if (CGameWorld* world = CGameWorld::GetInstance(); world != nullptr && !world->GetFightLog().empty()) {
        m_entry = &world->GetFightLog().back();
    }

    int turn = 0;
    int shotCounter = 0;
    while (!m_sides[0].shots->empty() || !m_sides[1].shots->empty()) {
        turn = NextSide(turn);
        SSide& firing = m_sides[turn];
        SSide& target = m_sides[1 - turn];
        // Done once per side, just before its first shot, so a side that is destroyed before its
        // turn never opens fire.
        if (!firing.openedFire && !firing.shots->empty()) {
            firing.openedFire = true;
            firing.stack->OpenFire(target.stack, PrototypeOf(firing.shots->front()), firing.shots->front().time);
        }
        // The loop condition ensures that the other side still has shots, so passing the turn
        // cannot go on forever.
        if (firing.shots->empty()) {
            turn = 1 - turn;
            continue;
        }
        ++shotCounter;
        FireShot(turn, shotCounter);
        if (target.stack->GetMembers().empty()) {
            break;
        }
        const std::size_t survivors = target.stack->GetMembers().size();
        // Lost members cost shots, but only where fewer members than shots remain. Of five
        // members, two have fired and three shots are left: losing one leaves four survivors and
        // all three shots, losing three leaves two survivors and two shots.
        if (target.shots->size() > survivors) {
            target.shots->resize(survivors);
        }
        // FireShot reads the last shot, so it is removed only afterwards. When the target is
        // destroyed, the break above leaves the remaining shots in the lists.
        firing.shots->pop_back();
        turn = 1 - turn;
    }

    // Both sides are notified and the log view refreshed after the last damage, but before React
    // adds its voices and effects.
    UnitEvents::PostCombatEnd(m_sides[0].stack);
    UnitEvents::PostCombatEnd(m_sides[1].stack);
    if (CGameWorld* world = CGameWorld::GetInstance()) {
        world->GetUi().RefreshFightLog(m_attacker.GetId());
    }
    React();
}

const CColor& CCombatExchange::StyleColor(const SSide& firing, const char* type) const
{
    const auto& style = Prototypes::CPrototypeDatabase::GetInstance()->GetHitStyleByType(type);
    // The colour depends on who fired, not on who was hit: the same damage has one colour when the
    // local human deals it and another when he takes it.
    return IsLocalHuman(firing.stack->GetOwner()) ? style.ownAttackColor : style.enemyAttackColor;
}

void CCombatExchange::AddDetail(const std::string& text, CUnitCommander& stack, int damage, int kind)
{
    if (m_entry != nullptr) {
        m_entry->details.push_back({text, stack.GetOwner(), stack.GetPrototype(), damage, kind});
    }
}

void CCombatExchange::FireShot(int side, int shotCounter)
{
    const auto& database = *Prototypes::CPrototypeDatabase::GetInstance();
    SSide& firing = m_sides[side];
    SSide& target = m_sides[1 - side];
    const SShot shot = firing.shots->back();
    const Prototypes::CPrototypeWeapon* weapon = PrototypeOf(shot);
    const Prototypes::CPrototypeUnit& targetPrototype = *target.stack->GetPrototype();

    // The shot's scatter, in the same measure as the target's size: a scatter no larger than the
    // size is a hit.
    const float deviation = shot.inaccuracyFactor * static_cast<float>(shot.deviation);
    const int base = m_reaction ? shot.reactionDamage : shot.damage;
    const float modifier =
        weapon != nullptr ? database.GetDamageModifier(weapon->GetAttackType(), targetPrototype.GetArmorType()) : 1.0f;
    const int damage = RuleRound(modifier * target.stack->GetDamageTakenFactor() * static_cast<float>(base));
    // The counter runs across both sides. The third shot of the exchange, fired with a weapon
    // delay of 200, shows its text after 1700 ms.
    const std::uint32_t textDelay =
        static_cast<std::uint32_t>(shotCounter) * TextStepMs + static_cast<std::uint32_t>(firing.delay);
    const float size = static_cast<float>(targetPrototype.GetSize()) * target.stack->GetSizeFactor();
    const int radius = weapon != nullptr ? weapon->GetExplosionRadius() : 0;

    int dealt = 0;
    if (size >= deviation) {
        const auto& style = database.GetHitStyle(shot.damageFactor);
        dealt = damage;
        firing.hit = true;
        const bool own = IsLocalHuman(firing.stack->GetOwner());
        target.stack->GetView()->AddFloatingText(DamageText("ID_DAMAGE_" + style.type, damage),
                                                 own ? style.ownAttackColor : style.enemyAttackColor, textDelay, false,
                                                 style.scale);
        AddDetail(style.type, *firing.stack, damage, DetailHit);
    } else {
        const int distance = RuleRound(deviation - size);
        if (radius > 0) {
            // Set even when the blast falls short, so React still shows an impact on a stack that
            // took no damage.
            firing.exploded = true;
        }
        // Distance is measured from the target's edge, and a blast exactly at the radius is a
        // miss.
        if (radius > 0 && distance < radius) {
            const int full = RuleRound(database.GetExplosionDamageMultiplier() * static_cast<float>(damage));
            // Float division: an integer quotient would lose the falloff.
            dealt =
                full - RuleRound(static_cast<float>(distance) / static_cast<float>(radius) * static_cast<float>(full));
            target.stack->GetView()->AddFloatingText(DamageText("ID_DAMAGE_EXPLOSION", dealt),
                                                     StyleColor(firing, "explosion"), textDelay, false, 1.0f);
            AddDetail({}, *firing.stack, dealt, DetailExplosion);
        } else {
            target.stack->GetView()->AddFloatingText(Localised("ID_DAMAGE_MISSED"), MissedColour, textDelay, false,
                                                     1.0f);
            AddDetail({}, *firing.stack, 0, DetailMissed);
        }
    }
    // Counts the damage of the shot, including any part that exceeds the hit points the target had
    // left.
    firing.damageDealt += dealt;
    ApplyDamage(dealt, target, textDelay);
}

void CCombatExchange::ApplyDamage(int dealt, SSide& target, std::uint32_t textDelay)
{
    CUnitCommander& stack = *target.stack;
    // A reference to the live list, not a copy: the loop below ends early only because it sees
    // members leave the stack.
    const std::vector<CUnitMember*>& members = stack.GetMembers();
    // A stack that was already empty is not reported as destroyed again.
    if (members.empty()) {
        return;
    }
    while (dealt > 0 && !members.empty()) {
        CUnitMember* member = members.front();
        // TakeDamage returns what the member did not absorb, which goes on to the next one in
        // front. With 50 dealt and 30 hit points on the first member, 20 reach the second.
        dealt = member->TakeDamage(dealt);
        if (member->IsRemoved()) {
            AddDetail({}, stack, -1, DetailMemberLost);
        }
    }
    // Also when the last member died with no damage to spare.
    if (members.empty()) {
        // The firing side is found by address, so target must be an element of m_sides and not a
        // copy.
        const SSide& firing = &target == &m_sides[0] ? m_sides[1] : m_sides[0];
        const bool grow = stack.GetPrototype()->GetHitPoints() > GrowingAbove;
        stack.GetView()->AddFloatingText(Localised("ID_DAMAGE_DESTROYED"), StyleColor(firing, "destroyed"),
                                         textDelay + TextStepMs, grow, 1.0f);
        AddDetail({}, stack, -1, DetailDestroyed);
    }
}

void CCombatExchange::Speak(CUnitCommander& stack, const char* voice, std::uint32_t tick) const
{
    const CPlayer* owner = stack.GetOwner();
    const int party = owner != nullptr ? owner->GetSide() : -1;
    // Without an owner the side is -1; if the lookup gives no path, nothing is queued.
    std::string path = GetUnitServices().GetVoiceSample(party, stack.GetPrototype()->GetUnitTypeName(), voice);
    if (path.empty()) {
        return;
    }
    using CPlay = Service::CDeferredMethodParameter2<CUnitCommander, std::string, bool>;
    // The path is moved into the action, which therefore carries its own string until the tick
    // comes.
    stack.AddDeferredAction(tick, std::make_unique<CPlay>(&stack, &CUnitCommander::PlaySound, std::move(path), false));
}

void CCombatExchange::React()
{
    SSide& first = m_sides[0];
    SSide& second = m_sides[1];
    // t1 is when the first side's fire arrives and t2 when the second side's does. Effects on a
    // stack therefore use the other side's tick: the second stack shows its damage at t1, the
    // first at t2.
    const std::uint32_t t1 = first.time + static_cast<std::uint32_t>(first.delay);
    const std::uint32_t t2 = second.time + static_cast<std::uint32_t>(second.delay);

    const char* voice = nullptr;
    if (!first.stack->GetMembers().empty()) {
        if (second.hit || second.exploded) {
            voice = "enemy_damaged";
            // The last argument is true when the side had explosions but no direct hit.
            first.stack->GetView()->AddImpactEffect(second.firstWeapon, t2, !second.hit);
        }
        first.stack->GetView()->SetHitTime(t2);
    } else {
        voice = "enemy_destroyed";
        first.stack->GetView()->AddDestroyEffect(second.firstWeapon, t2);
    }
    if (voice != nullptr) {
        // The stack that fired speaks, at the tick its own fire arrives.
        Speak(*second.stack, voice, t2);
    }

    voice = nullptr;
    // Destruction is tested first, so a destroyed stack gets the destroy effect and not an impact
    // as well.
    if (second.stack->GetMembers().empty()) {
        voice = "enemy_destroyed";
        second.stack->GetView()->AddDestroyEffect(first.firstWeapon, t1);
    } else if (first.hit || first.exploded) {
        voice = "enemy_damaged";
        second.stack->GetView()->AddImpactEffect(first.firstWeapon, t1, !first.hit);
    }
    if (voice != nullptr) {
        Speak(*first.stack, voice, t1);
    }

    const auto complain = [this](SSide& hurt, const SSide& by, std::uint32_t tick) {
        if (by.damageDealt <= 0) {
            return;
        }
        // Of 100 hit points before the combat, 10 lost is light and 20 is heavy. A total of zero
        // counts as heavy, and the test for it keeps the division valid.
        const bool light = hurt.totalHitPoints > 0 &&
                           static_cast<float>(by.damageDealt) / static_cast<float>(hurt.totalHitPoints) < HeavyShare;
        Speak(*hurt.stack, light ? "get_attacked_light" : "get_attacked_heavy", tick);
        hurt.stack->GetView()->SetHitTime(tick);
    };
    complain(second, first, t1);
    complain(first, second, t2);
}

} // namespace Korvath::Game
