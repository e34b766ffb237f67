/*
 * Draws one unit stack and plays everything that happens to it on the map. Other code only queues
 * work stamped with a tick, and Update moves it on: due fire and impact effects go to the running
 * list, pending attachments to the attached map, and each leaves when it ends. Health and
 * destruction are single ticks that fire once and reset. Whatever hangs under the unit picture
 * vanishes with it when the wreck takes over, while effects and texts hung on the view itself play
 * on. The stack pointer is dropped on destruction or removal, so code after that must work without
 * it.
 */
#include "game/view/objects/CViewObjectUnit.h"

#include "engine/os/Random.h"
#include "engine/audio/CAudioNode.h"
#include "engine/os/Ticks.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/math/CColor.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/text/CTextEffect.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CPrototypeWeapon.h"
#include "game/units/CContainer.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/CWeapon.h"
#include "game/view/effects/CEffect.h"
#include "game/view/effects/Effects.h"
#include "game/view/objects/CBar.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevel.h"

#include <algorithm>

namespace Korvath::Game {

namespace {

using Rendering::CColoredQuad;
using Rendering::CTexturedQuad;

// Update tests now >= tick, so the largest value parks a timer. Each timer is set back to this
// before its work runs, which makes it fire once.
constexpr std::uint32_t Never = 0xFFFFFFFFu;
const CColor Red(1.0f, 0.0f, 0.0f, 1.0f);
const CColor Amber(1.0f, 0.8f, 0.0f, 1.0f);
const CColor Green(0.0f, 1.0f, 0.0f, 1.0f);
const CColor Black(0.0f, 0.0f, 0.0f, 1.0f);
constexpr int StripFrames = 10;
// Serves both as the side assumed for a missing owner and as the index of the neutral picture in
// FlagFiles.
constexpr int NeutralFlag = 2;
// Indexed by the result of FlagOf, so the order must match sides 0 and 1 with neutral last, and
// the count must match the size of m_flags.
const char* const FlagFiles[] = {"graphics/gui/labelfields/OwnerFlag_USA.png",
                                 "graphics/gui/labelfields/OwnerFlag_GER.png",
                                 "graphics/gui/labelfields/OwnerFlag_NEUT.png"};

// Unit and wreck pictures both come from here, so they share the six-column grid and the pivot.
// That lets ReplaceByWreck copy the frame number from one to the other.
std::unique_ptr<CTexturedQuad> MakeUnitPicture(const std::string& file, const Prototypes::CPrototypeUnit& prototype,
                                               Rendering::CRenderer* renderer)
{
    const CVector2 pivot = prototype.GetUnitTypeName() == "ship" ? CVector2{0.5f, 0.5f} : CVector2{0.5f, 0.7f};
    return std::make_unique<CTexturedQuad>(file, renderer, pivot, CTexturedQuad::SGrid{6, 1}, false, true);
}

// The caller owns the returned quad until it passes it to a node with AddChild(..., true).
CTexturedQuad* MakeSprite(const std::string& file, Rendering::CRenderer* renderer, unsigned columns = 1)
{
    return new CTexturedQuad(file, renderer, {0.0f, 0.0f}, CTexturedQuad::SGrid{columns, 1}, false, true);
}

// Starts disabled; UpdateStatus decides on each update whether it shows.
CColoredQuad* MakeMarker(Rendering::CRenderer* renderer, const CColor& colour)
{
    auto* marker = new CColoredQuad(renderer, 5.0f, 5.0f, {0.5f, 0.5f}, false);
    marker->SetColor(colour);
    marker->SetEnabled(false);
    return marker;
}

// One weapon with a nonzero count on one member is enough, so the stack counts as empty only when
// every weapon stands at 0. A stack without members or weapons also gives false.
bool HasAmmunitionLeft(const CUnitCommander& stack)
{
    for (const CUnitMember* member : stack.GetMembers()) {
        for (const auto& weapon : member->GetWeapons()) {
            if (weapon->GetAmmunition() != 0) {
                return true;
            }
        }
    }
    return false;
}

// Maps the owner to a valid index for m_flags: sides 0 and 1 stay as they are, while no owner or
// another side, such as 5, gives 2.
int FlagOf(const CPlayer* owner)
{
    const int side = owner != nullptr ? owner->GetSide() : NeutralFlag;
    return side == 0 || side == 1 ? side : NeutralFlag;
}

} // namespace

// The picture and the strip must exist before the Build methods run, because those hang nodes
// under the picture and measure the strip. The stack must have a prototype, which is dereferenced
// unchecked.
CViewObjectUnit::CViewObjectUnit(CUnitCommander& stack, Rendering::CRenderer* renderer)
    : m_stack(&stack)
    , m_renderer(renderer)
{
    const Prototypes::CPrototypeUnit& prototype = *stack.GetPrototype();
    m_unitPicture = MakeUnitPicture(prototype.GetTexture(), prototype, renderer);
    m_strip = MakeSprite("graphics/units/StackSize_Strip.png", renderer, StripFrames);
    // Loaded now but not attached; it joins the scene only in ReplaceByWreck. Its mere presence
    // also keeps IsFinished false after a destruction.
    if (!prototype.GetDestroyedTexture().empty()) {
        m_wreck = MakeUnitPicture(prototype.GetDestroyedTexture(), prototype, renderer);
    }
    BuildDamageEffects();
    BuildStatusStrip(renderer);
    // Without container rules the slot vectors stay empty, and the cargo loop in UpdateStatus does
    // nothing.
    if (const Prototypes::SContainerRules* rules = prototype.GetContainerRules()) {
        BuildCargo(renderer, rules->capacity);
    }
    m_questMarker = CreateEffect("quest_target", renderer);
    if (m_questMarker != nullptr) {
        m_questMarker->Play(0);
        m_questMarker->SetVisible(false);
        m_questMarker->SetPosition(0.0f, 0.0f, -0.2f);
        m_unitPicture->AddChild(m_questMarker->GetNode(), false);
    }
    // False leaves ownership with the unique_ptr, so the picture can be taken out of the scene
    // later and still be read.
    AddChild(m_unitPicture.get(), false);
}

// Defined here because the header only forward-declares the types held by its unique_ptr members,
// and deleting them needs the full definitions.
CViewObjectUnit::~CViewObjectUnit() = default;

void CViewObjectUnit::BuildDamageEffects()
{
    const auto& entries = m_stack->GetPrototype()->GetDamageEffects();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::unique_ptr<CEffect> effect = CreateEffect(entries[i].effect, m_renderer);
        if (effect != nullptr) {
            m_unitPicture->AddChild(effect->GetNode(), false);
            effect->Play(-1);
            effect->SetVisible(false);
            // Each further entry sits 0.05 lower in z: entry 0 at -0.1, entry 2 at -0.2.
            effect->SetPosition(0.0f, 0.0f, -0.1f - 0.05f * static_cast<float>(i));
        }
        // A null is stored too, so that index i here stays index i in the prototype's list.
        // RefreshHealth and IsDamageShown depend on that.
        m_damageEffects.push_back(std::move(effect));
    }
}

void CViewObjectUnit::BuildStatusStrip(Rendering::CRenderer* renderer)
{
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        // Shown from the start: the view is not updated while a dialog holds the game.
        m_flags[i] = MakeSprite(FlagFiles[i], renderer);
        m_flags[i]->SetEnabled(static_cast<int>(i) == FlagOf(m_stack->GetOwner()));
    }
    const float flagWidth = m_flags[0]->GetWidth();
    const float flagHeight = m_flags[0]->GetHeight();
    const float stripWidth = m_strip->GetWidth();
    m_infoNode = new Rendering::CNode();
    // Centres flag and strip as one block on the unit: with a flag 20 wide and a strip 30 wide the
    // node starts at x = -25, and the strip follows at 20 within it.
    m_infoNode->GetLocalTransform()->SetTranslation({-(flagWidth + stripWidth) / 2.0f, 25.0f, 0.0f});
    m_unitPicture->AddChild(m_infoNode, true);
    m_strip->GetLocalTransform()->SetTranslation({flagWidth, 0.0f, 0.0f});
    m_infoNode->AddChild(m_strip, true);
    for (CTexturedQuad* flag : m_flags) {
        m_infoNode->AddChild(flag, true);
    }
    m_supplyMarker = MakeMarker(renderer, Amber);
    m_supplyMarker->GetLocalTransform()->SetTranslation({2.0f, 4.0f, 0.0f});
    m_strip->AddChild(m_supplyMarker, true);
    m_actionMarker = MakeMarker(renderer, Red);
    m_actionMarker->GetLocalTransform()->SetTranslation({stripWidth - 5.0f, 4.0f, 0.0f});
    m_strip->AddChild(m_actionMarker, true);
    // The bar fills the height that the flag leaves beside the strip. With a flag of 20 by 12 and
    // a strip 20 high it measures 18 by 6 and is placed at y = 12.
    m_healthBar = new CBar(renderer, flagWidth - 2.0f, m_strip->GetHeight() - flagHeight - 2.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                           {0.0f, 0.0f});
    m_healthBar->SetFillColor(Green);
    m_healthBar->SetBackgroundColor(Black);
    m_healthBar->SetFrameColor(Black);
    m_healthBar->SetValue(1.0f);
    m_healthBar->GetLocalTransform()->SetTranslation({0.0f, flagHeight, 0.0f});
    m_infoNode->AddChild(m_healthBar, true);
}

// Each slot is a pair of quads at the same spot, of which one is enabled. The pairs share an index
// in m_cargoEmpty and m_cargoUsed, so both vectors must grow together.
void CViewObjectUnit::BuildCargo(Rendering::CRenderer* renderer, int capacity)
{
    m_cargoNode = new Rendering::CNode();
    m_unitPicture->AddChild(m_cargoNode, true);
    float width = 0.0f;
    for (int i = 0; i < capacity; ++i) {
        CTexturedQuad* empty = MakeSprite("graphics/gui/labelfields/Containerinhaltsanzeige_unset.png", renderer);
        CTexturedQuad* used = MakeSprite("graphics/gui/labelfields/Containerinhaltsanzeige_set.png", renderer);
        width = empty->GetWidth();
        empty->GetLocalTransform()->SetTranslation({static_cast<float>(i) * width, 0.0f, 0.0f});
        used->GetLocalTransform()->SetTranslation({static_cast<float>(i) * width, 0.0f, 0.0f});
        used->SetEnabled(false);
        m_cargoNode->AddChild(empty, true);
        m_cargoNode->AddChild(used, true);
        m_cargoEmpty.push_back(empty);
        m_cargoUsed.push_back(used);
    }
    // Half the row's width to the left centres it: 4 slots of width 10 start at -20. With capacity
    // 0 the width stays 0 and the node is empty.
    m_cargoNode->GetLocalTransform()->SetTranslation({-static_cast<float>(capacity) * width / 2.0f, 15.0f, 0.0f});
}

// A stack removed alive is finished at once through m_finished. After a destruction the view lasts
// until its effects and texts have run out, and a view with a wreck picture stays for good.
bool CViewObjectUnit::IsFinished() const
{
    if (m_finished) {
        return true;
    }
    if (m_alive || m_wreck != nullptr || !m_running.empty() || !m_fireDue.empty() || !m_impactDue.empty() ||
        !m_attached.empty()) {
        return false;
    }
    return m_texts.empty();
}

// The order matters. Effects are started before the running and attached lists are updated, so a
// new one already advances by elapsedMs in the same call. The health refresh comes before the
// wreck swap, and it is skipped once the unit is no longer alive.
void CViewObjectUnit::Update(int elapsedMs)
{
    const std::uint32_t now = Os::GetTickCount();
    if (m_alive && now >= m_healthTick) {
        m_healthTick = Never;
        RefreshHealth();
    }
    for (const auto& effect : m_damageEffects) {
        if (effect != nullptr) {
            effect->Update(elapsedMs);
        }
    }
    if (!m_alive && now >= m_destructionTick) {
        m_destructionTick = Never;
        ReplaceByWreck();
    }
    StartDue(m_fireDue, now, true);
    // The map node itself moves over, so the effect keeps its handle. The iterator is advanced
    // before the extraction, because the extracted node no longer belongs to m_pending. A start
    // tick of 0 is due on the next update.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.tick <= now) {
            AddChild(it->second.effect->GetNode(), false);
            it->second.effect->Restart();
            m_attached.insert(m_pending.extract(it++));
        } else {
            ++it;
        }
    }
    StartDue(m_impactDue, now, false);
    UpdateRunning(elapsedMs);
    UpdateAttached(elapsedMs);
    UpdateTexts(elapsedMs);
    if (m_stack != nullptr) {
        UpdateStatus(elapsedMs);
    }
}

// Uses two measures. Damage effects follow the whole stack: members with 10, 5, 5 and 0 of 10
// points give 20 / 40 = 0.5, which shows each entry whose threshold is 0.5 or more. The bar
// follows the first member alone, here 10 / 10, and stays full.
void CViewObjectUnit::RefreshHealth()
{
    // The empty vector makes this expression a temporary, which the reference keeps alive to the
    // end of the method. The damage entries below work the same way.
    const auto& members = m_stack != nullptr ? m_stack->GetMembers() : std::vector<CUnitMember*>();
    const int full = m_stack != nullptr ? m_stack->GetPrototype()->GetHitPoints() : 0;
    int sum = 0;
    for (const CUnitMember* member : members) {
        sum += member->GetHitPoints();
    }
    // A prototype without hit points or a stack without members counts as whole.
    const bool measurable = full > 0 && !members.empty();
    const float ratio =
        measurable ? static_cast<float>(sum) / (static_cast<float>(full) * static_cast<float>(members.size())) : 1.0f;
    const auto& entries =
        m_stack != nullptr ? m_stack->GetPrototype()->GetDamageEffects() : std::vector<Prototypes::SDamageEffect>();
    for (std::size_t i = 0; i < m_damageEffects.size() && i < entries.size(); ++i) {
        if (m_damageEffects[i] != nullptr) {
            m_damageEffects[i]->SetVisible(ratio <= entries[i].health);
        }
    }
    const float value =
        measurable ? static_cast<float>(members.front()->GetHitPoints()) / static_cast<float>(full) : 1.0f;
    m_healthBar->SetValue(value);
    // Blends from green to red as the value falls: 0.25 gives red 0.75 and green 0.25.
    m_healthBar->SetFillColor(CColor(1.0f - value, value, 0.0f, 1.0f));
}

// Runs once, when the destruction tick is reached. Removing the picture takes the status strip,
// cargo, damage effects and quest marker out of the scene with it. The picture object stays alive,
// so GetDirection and the facing of late fire effects still work.
void CViewObjectUnit::ReplaceByWreck()
{
    if (m_wreck != nullptr) {
        m_wreck->SetFrame(m_unitPicture->GetFrame());
        m_wreck->GetLocalTransform()->SetTranslation({0.0f, 0.0f, 0.9f});
        AddChild(m_wreck.get(), false);
    }
    RemoveChild(m_unitPicture.get());
    // Both maps are swept, so an effect bound to the unit that has not started yet cannot appear
    // over the wreck. The others keep going.
    for (auto* list : {&m_attached, &m_pending}) {
        std::erase_if(*list, [](const auto& entry) { return entry.second.endsWithUnit; });
    }
}

// Moves each entry whose tick has come to m_running. Erasing shifts the next entry into position
// i, so i only advances past entries that are still waiting.
void CViewObjectUnit::StartDue(std::vector<SDue>& due, std::uint32_t now, bool byFacing)
{
    for (std::size_t i = 0; i < due.size();) {
        if (due[i].tick > now) {
            ++i;
            continue;
        }
        CEffect& effect = *due[i].effect;
        AddChild(effect.GetNode(), false);
        // Fire effects have one sequence per facing.
        if (byFacing) {
            // The facing is read at the start, not when the shot was queued, so a turn made in
            // between counts.
            effect.Play(m_unitPicture->GetFrame());
        } else {
            // A destruction brings its own sequence, because its wreck time was computed from it;
            // plain impacts carry -1 and draw one here.
            effect.Play(due[i].sequence >= 0 ? due[i].sequence : Os::Rand() % effect.GetSequenceCount());
        }
        m_running.push_back(std::move(due[i].effect));
        due.erase(due.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CViewObjectUnit::UpdateRunning(int elapsedMs)
{
    for (std::size_t i = 0; i < m_running.size();) {
        m_running[i]->Update(elapsedMs);
        if (!m_running[i]->IsPlaying()) {
            m_running.erase(m_running.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void CViewObjectUnit::UpdateAttached(int elapsedMs)
{
    for (auto it = m_attached.begin(); it != m_attached.end();) {
        // Either sign of an end drops the entry. Its handle is then unknown, and a later
        // DetachEffect with it does nothing.
        const bool ended = it->second.effect->Update(elapsedMs) || !it->second.effect->IsPlaying();
        it = ended ? m_attached.erase(it) : std::next(it);
    }
}

void CViewObjectUnit::UpdateTexts(int elapsedMs)
{
    for (std::size_t i = 0; i < m_texts.size();) {
        if (m_texts[i]->Update(elapsedMs)) {
            m_texts.erase(m_texts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Needs a stack, so Update skips it once m_stack is null. Everything is read afresh each time, so
// a change of owner, cargo, fuel or ammunition shows without a notification.
void CViewObjectUnit::UpdateStatus(int elapsedMs)
{
    const CUnitCommander& stack = *m_stack;
    const Prototypes::CPrototypeUnit& prototype = *stack.GetPrototype();
    const auto& members = stack.GetMembers();
    // The first member's container stands for the whole stack.
    const CContainer* hold = !members.empty() ? members.front()->GetContainer() : nullptr;
    const std::size_t loaded = hold != nullptr ? hold->GetStacks().size() : 0;
    for (std::size_t i = 0; i < m_cargoUsed.size(); ++i) {
        // With 4 slots and 2 stacks loaded, slots 0 and 1 show as used and 2 and 3 as empty. Loads
        // beyond the number of slots simply fill the row.
        m_cargoUsed[i]->SetEnabled(i < loaded);
        m_cargoEmpty[i]->SetEnabled(i >= loaded);
    }
    const int flag = FlagOf(stack.GetOwner());
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        m_flags[i]->SetEnabled(static_cast<int>(i) == flag);
    }
    // A prototype with range 0 counts as able to move, so a unit that cannot travel at all is not
    // marked for lacking move points.
    const bool canMove = stack.GetMovePoints() >= 1.0f || prototype.GetRange() == 0.0f;
    const bool canAttack =
        std::any_of(members.begin(), members.end(), [](const CUnitMember* member) { return member->MayAttack(); });
    if (!canMove) {
        m_actionMarker->SetColor(Amber);
    }
    // Set after the amber case so that red wins when neither is possible. Amber thus means that
    // the stack can attack but not move, red that it cannot attack, and no marker that it can do
    // both.
    if (!canAttack) {
        m_actionMarker->SetColor(Red);
    }
    m_actionMarker->SetEnabled(!(canMove && canAttack));
    // Prototypes with less than 1 fuel are never reported dry, and those without weapons never as
    // out of ammunition.
    const bool outOfFuel = prototype.GetFuel() >= 1 && stack.GetFuel() <= 0;
    m_supplyMarker->SetEnabled(outOfFuel || (!prototype.GetWeapons().empty() && !HasAmmunitionLeft(stack)));
    if (m_questMarker != nullptr) {
        m_questMarker->Update(elapsedMs);
    }
}

// Effects still waiting in the due lists or in m_pending are not told, so turns that pass before
// their start do not reach them.
void CViewObjectUnit::OnTurnPassed()
{
    for (const auto& effect : m_running) {
        effect->OnTurnPassed();
    }
    for (const auto& effect : m_damageEffects) {
        if (effect != nullptr) {
            effect->OnTurnPassed();
        }
    }
    for (auto& [handle, attached] : m_attached) {
        attached.effect->OnTurnPassed();
    }
}

// After a destruction the stack is gone, and the tile saved by AddDestroyEffect answers. After a
// plain removal that tile was never set and the result is null.
CGridTile* CViewObjectUnit::GetTile() const
{
    return m_stack != nullptr ? m_stack->GetTile() : m_rememberedTile;
}

// The owner still sees its own hidden stack, and once the stack is gone nothing is hidden, so
// explosion and wreck show to everyone.
bool CViewObjectUnit::IsHiddenFrom(const CPlayer* viewer) const
{
    return m_stack != nullptr && m_stack->IsHidden() && m_stack->GetOwner() != viewer;
}

void CViewObjectUnit::SetDirection(int frame)
{
    m_unitPicture->SetFrame(frame);
}

int CViewObjectUnit::GetDirection() const
{
    return m_unitPicture->GetFrame();
}

void CViewObjectUnit::SetStackSize(int members)
{
    // 1 member gives frame 0, 10 give frame 9, and 12 are held at 9; 0 also falls back to frame 0.
    m_strip->SetFrame(std::clamp(members - 1, 0, StripFrames - 1));
}

// There is a single timer, so a new time replaces one still waiting. One refresh can cover several
// hits because RefreshHealth reads the hit points as they are then.
void CViewObjectUnit::SetHitTime(std::uint32_t tick)
{
    m_healthTick = tick;
}

void CViewObjectUnit::ShowQuestTarget(bool shown)
{
    // Remembered apart from the marker, so the query answers the same when the effect could not be
    // made.
    m_questShown = shown;
    if (m_questMarker != nullptr) {
        m_questMarker->SetVisible(shown);
    }
}

bool CViewObjectUnit::IsQuestTargetShown() const
{
    return m_questShown;
}

// Ignored after AddDestroyEffect, which has already cleared m_alive, so explosion and wreck can
// play out. A destruction must therefore be announced before the stack is removed, or the view
// ends at once.
void CViewObjectUnit::OnStackRemoved()
{
    if (m_alive) {
        m_finished = true;
        m_stack = nullptr;
    }
}

void CViewObjectUnit::AddFloatingText(const std::string& text, const CColor& colour, std::uint32_t delayMs, bool grow,
                                      float scale)
{
    auto floating =
        std::make_unique<CTextEffect>(text, m_renderer->GetFont("Arial_bolditalic16"), colour,
                                      Rendering::CText::AlignCentre, Rendering::CText::AlignMiddle, m_renderer);
    floating->SetBaseScale(scale);
    floating->GetLocalTransform()->SetTranslation({0.0f, -70.0f, -0.95f});
    // Hung on the view rather than on the unit picture, so the text outlives the change to the
    // wreck.
    AddChild(floating.get(), false);
    floating->Start(static_cast<int>(delayMs), grow);
    m_texts.push_back(std::move(floating));
}

void CViewObjectUnit::AddFireEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick)
{
    std::unique_ptr<CEffect> effect = weapon != nullptr ? CreateEffect(weapon->GetFireEffect(), m_renderer) : nullptr;
    if (effect != nullptr) {
        effect->SetPosition(0.0f, 0.0f, -0.5f);
        // The -1 goes unused here, since StartDue picks the sequence of fire effects by facing.
        m_fireDue.push_back({tick, std::move(effect), -1});
    }
}

void CViewObjectUnit::AddImpactEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick, bool shifted)
{
    std::unique_ptr<CEffect> effect = weapon != nullptr ? CreateEffect(weapon->GetImpactEffect(), m_renderer) : nullptr;
    if (effect == nullptr) {
        return;
    }
    float x = 0.0f;
    if (shifted) {
        // The magnitude is drawn before the sign; seeded games rely on it.
        x = static_cast<float>(Os::Rand() % 20 + 10);
        if (Os::Rand() % 2 == 1) {
            x = -x;
        }
    }
    effect->SetPosition(x, 0.0f, -0.5f);
    m_impactDue.push_back({tick, std::move(effect), -1});
}

// Switches the view from living to destroyed. The stack is read for its level and destroy effect
// first, and the pointer is cleared last. The old picture stays up until the destruction tick,
// which Update watches.
void CViewObjectUnit::AddDestroyEffect(const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick)
{
    m_alive = false;
    m_finished = false;
    const CVector3& at = GetLocalTransform()->translation;
    const CLevel* level = m_stack != nullptr ? m_stack->GetLevel() : nullptr;
    if (level == nullptr && CGameWorld::GetInstance() != nullptr) {
        level = CGameWorld::GetInstance()->GetLevel();
    }
    // Saved from the view's own position, because GetTile can no longer ask the stack; null when
    // there is no level or grid.
    m_rememberedTile =
        level != nullptr && level->GetGrid() != nullptr ? level->GetGrid()->GetTileAtPoint(at.x, at.y) : nullptr;
    m_destructionTick = tick + 100;
    const std::string& own = m_stack != nullptr ? m_stack->GetPrototype()->GetDestroyEffect() : std::string();
    std::unique_ptr<CEffect> effect = CreateEffect(own, m_renderer);
    // The unit's own destroy effect comes first, and the weapon's impact effect is the fallback.
    // With neither, the wreck still appears 100 after the tick.
    if (effect == nullptr && weapon != nullptr) {
        effect = CreateEffect(weapon->GetImpactEffect(), m_renderer);
    }
    if (effect != nullptr) {
        // Chosen now rather than at the start, because the peak depends on the sequence. With tick
        // 5000 and a peak of 400 the wreck comes at 5000 + 100 + 400 = 5500.
        const int sequence = Os::Rand() % effect->GetSequenceCount();
        // The wreck replaces the unit when the explosion peaks.
        m_destructionTick += static_cast<std::uint32_t>(effect->GetFirstStepPeak(sequence));
        effect->SetPosition(0.0f, 0.0f, -0.5f);
        m_impactDue.push_back({tick, std::move(effect), sequence});
    }
    m_stack = nullptr;
}

// After 0xFFFFFFFF the low part wraps to 0 and the high part becomes 1, giving 0x100000000. Zero
// would return only after all 64 bits are used up, which leaves it free as AttachEffect's failure
// value.
std::uint64_t CViewObjectUnit::NextHandle(std::uint64_t last)
{
    std::uint32_t low = static_cast<std::uint32_t>(last);
    std::uint32_t high = static_cast<std::uint32_t>(last >> 32);
    if (++low == 0) {
        ++high;
    }
    return static_cast<std::uint64_t>(high) << 32 | low;
}

std::uint64_t CViewObjectUnit::AttachEffect(const std::string& name, int turns, std::uint32_t startTick, float x,
                                            float y, float z, bool endsWithUnit)
{
    std::unique_ptr<CEffect> effect = CreateEffect(name, m_renderer);
    if (effect == nullptr) {
        return 0;
    }
    // Drawn only after the effect exists, so a failed call uses up no handle.
    m_handles = NextHandle(m_handles);
    effect->SetPosition(x, y, z);
    effect->SetTurnsLeft(turns);
    m_pending.emplace(m_handles, SAttached{startTick, std::move(effect), endsWithUnit});
    return m_handles;
}

// A handle lives in one of the two maps at a time, so the pending map is searched only when
// nothing was attached under it.
void CViewObjectUnit::DetachEffect(std::uint64_t handle)
{
    if (m_attached.erase(handle) == 0) {
        m_pending.erase(handle);
    }
}

bool CViewObjectUnit::IsDamageShown(std::size_t index) const
{
    return index < m_damageEffects.size() && m_damageEffects[index] != nullptr && m_damageEffects[index]->IsVisible();
}

bool CViewObjectUnit::HasWreckShown() const
{
    // The wreck exists from construction on, so its parent tells whether it is in the scene.
    return m_wreck != nullptr && m_wreck->GetParent() == this;
}

} // namespace Korvath::Game
