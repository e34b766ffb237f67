// A unit stack on the hexagonal map: members of one unit prototype that
// move, fight and use skills together, with the state they share (fuel,
// move points, actions, owner, tile, view, cached destinations and targets,
// container, skill effects, hidden flag, deferred voices).
#pragma once

#include "engine/core/CDeferredAction.h"
#include "game/units/SAttackTarget.h"
#include "game/units/SCombatForecast.h"
#include "game/units/SShot.h"
#include "game/units/movement/SReachableTile.h"
#include "game/world/CGameObject.h"
#include "game/world/IWorldUnit.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct CVector3;

namespace AudioHelper {
class CAudioNode;
}

namespace Korvath::Prototypes {
class CPrototypeUnit;
class CPrototypeWeapon;
}

namespace Korvath::Game {

class CAction;
class CContainer;
class CGridTile;
class CLevel;
class CPlayer;
class CSpecialSkill;
class CUnitMember;
class CWeapon;
class IUnitView;

// A call due once the system tick has passed its tick.
struct SDeferredEntry {
    std::uint32_t due = 0;
    std::unique_ptr<Service::CDeferredAction> action;
};

class CUnitCommander final : public CGameObject, public IWorldUnit {
public:
    CUnitCommander(const Prototypes::CPrototypeUnit* prototype, CPlayer* owner);
    // Deferred actions are deleted unrun.
    ~CUnitCommander() override;

    void OnRoundBegin() override;
    void OnTurnBegin() override;
    void Update(int elapsedMs) override;
    void OnTurnEnd() override;
    void OnRoundEnd() override;
    void Serialize(CArchive& archive) override;
    // Only the first call does anything.
    void Remove() override;
    IWorldUnit* AsWorldUnit() override { return this; }

    // --- What the world and the level ask ----------------------------------
    CUnitCommander* GetStack() override { return this; }
    CPlayer* GetOwner() const override { return m_owner; }
    const Prototypes::CPrototypeUnit* GetPrototype() const override { return m_prototype; }
    // Null while the stack sits in a container (or is off the map).
    CGridTile* GetTile() const override { return m_tile; }
    // The stack of the member whose hold this stack sits in.
    CUnitCommander* GetCarrier() const override;
    void ShowMissionTarget(bool shown) override;

    // --- State, merging, containers ---------------------------------------
    // Registers with the level and takes the tile under the view object:
    // empty, or held by an own carrier that loads it or an own stack it
    // merges into. False (the stack stays registered without a tile) when
    // the tile is outside the map or held otherwise; the caller then removes
    // or refunds it. Keeping off the tile only registers.
    [[nodiscard]] bool PlaceOnMap(CLevel* level, bool keepOffTile);
    // The stack's tile, else the tile of the outermost carrier.
    CGridTile* GetMapTile() const;
    // The outermost carrier's stack, or this stack when it is on the map.
    CUnitCommander* GetOutermostStack();
    // Same prototype, same owner and room for both.
    bool CanMergeWith(const CUnitCommander& other) const;
    // Every member joins the destination; this stack then removes itself.
    void MergeInto(CUnitCommander* destination);
    void AverageAmmunition();
    // Appends a member of this prototype (member construction, loading).
    void AddMember(CUnitMember* member);
    void RemoveMember(CUnitMember* member);
    void SetOwner(CPlayer* owner);
    void SetHidden(bool hidden);
    bool CanLoadUnit(const CUnitCommander& stack) const;
    void LoadInto(CUnitCommander* stack);
    bool CanBeCapturedBy(const CUnitCommander& saboteur) const;
    void StartCapture(CUnitCommander* carrier);
    void EnterContainer(CContainer* container);
    void LeaveContainer();
    void ClearActions();
    void PlaySound(std::string path, bool loop);
    void AddDeferredAction(std::uint32_t due, std::unique_ptr<Service::CDeferredAction> action);
    void RunDeferredActions();
    void SetAffectingSkill(CSpecialSkill* skill, bool add);
    bool IsAffectedBySkillNamed(const std::string& name) const;
    void RefreshSkillTargets();

    // --- Movement ----------------------------------------------------------
    // Every destination of this turn, in candidate order.
    void ComputeReachableTiles(std::vector<SReachableTile>& out) const;
    void RefreshReachableTiles();
    // Towards one target; false (out untouched) when no part of the way can
    // be travelled this turn.
    bool FindPath(CGridTile* target, SReachableTile& out) const;
    bool CanEnterTile(const CGridTile* tile, bool ignoreOwnStacks, bool plainTileOnly, bool ignoreVisibility) const;
    // Whether a move may end on the tile.
    bool IsValidStop(const CGridTile* tile) const;
    // A tile holding a stack of another owner that is hidden.
    bool HasHiddenEnemy(const CGridTile* tile) const;
    bool HasVisibleEnemy(const CGridTile* tile) const;
    // Steps from the destination backwards, then the stop tile.
    void FillStepFlags(SReachableTile& record) const;
    // The tile change of a moving stack: costs, sight, uncovering; the
    // occupant link stays as it is.
    void EnterTile(CGridTile* tile);
    // Relinks the occupant without costs.
    void SetTile(CGridTile* tile);
    void UpdateVisibility(CGridTile* tile, float factor);
    // A record without a stop tile starts no move.
    void StartMove(const SReachableTile& record, bool immediately);
    void FaceTowards(float x0, float y0, float x1, float y1);
    static int GetFacingDirection(int x0, int y0, int x1, int y1);
    CVector3 GetPosition() const;
    // Ships are drawn 3.0 nearer in z.
    void SetPosition(const CVector3& position);

    // --- Combat ------------------------------------------------------------
    void ComputeAttackTargets(std::vector<SAttackTarget>& out, bool returnFire, float minRangeFactor,
                              float maxRangeFactor, CGridTile* origin) const;
    void RefreshAttackTargets(bool returnFire, CGridTile* origin);
    float GetRangeModifier(int slot) const;
    float GetWeaponInaccuracy(int slot, CUnitMember* member);
    float GetSizeFactor();
    // The city's factor on damage taken here (1 without a city).
    float GetDamageTakenFactor() const;
    void OpenFire(CUnitCommander* target, const Prototypes::CPrototypeWeapon* weapon, std::uint32_t tick);
    // The one entry point of an attack, called on the attacker.
    void StartAttack(const SAttackTarget& record, bool reaction, std::uint32_t startTick);
    void ResolveCombat(CUnitCommander* first, CUnitCommander* second, std::vector<SShot>& firstShots,
                       std::vector<SShot>& secondShots, bool reaction);
    // Changes nothing but the target's return-fire list.
    SCombatForecast EstimateCombat(CUnitCommander* target);

    // --- Accessors ---------------------------------------------------------
    CLevel* GetLevel() const { return m_level; }
    void SetLevel(CLevel* level) { m_level = level; }
    IUnitView* GetView() const { return m_view; }
    AudioHelper::CAudioNode* GetSoundNode() const { return m_soundNode; }
    const std::vector<CUnitMember*>& GetMembers() const { return m_members; }
    const std::vector<CGridTile*>& GetSeenTiles() const { return m_seenTiles; }
    const std::vector<SReachableTile>& GetReachableTiles() const { return m_reachableTiles; }
    const std::vector<SAttackTarget>& GetAttackTargets() const { return m_attackTargets; }
    const std::deque<std::unique_ptr<CAction>>& GetActions() const { return m_actions; }
    CContainer* GetContainer() const { return m_container; }
    const std::vector<CSpecialSkill*>& GetAffectingSkills() const { return m_affectingSkills; }
    CSpecialSkill* GetDisablingSkill() const { return m_disablingSkill; }
    void SetDisablingSkill(CSpecialSkill* skill) { m_disablingSkill = skill; }
    float GetMovePoints() const { return m_movePoints; }
    void SetMovePoints(float movePoints) { m_movePoints = movePoints; }
    int GetFuel() const { return m_fuel; }
    void SetFuel(int fuel) { m_fuel = fuel; }
    // Prototypes with a fuel value of 0 or more use fuel.
    bool UsesFuel() const;
    int GetMovePreparation() const { return m_movePreparation; }
    int GetAttackPreparation() const { return m_attackPreparation; }
    bool IsHidden() const { return m_hidden; }
    bool IsRemoving() const { return m_removing; }
    int GetWeaponsBlocked() const { return m_weaponsBlocked; }
    void SetWeaponsBlocked(int count) { m_weaponsBlocked = count; }
    int GetContainerBlocked() const { return m_containerBlocked; }
    void SetContainerBlocked(int count) { m_containerBlocked = count; }
    int GetMovementBlocked() const { return m_movementBlocked; }
    void SetMovementBlocked(int count) { m_movementBlocked = count; }
    int GetTotalHitPoints() const;

private:
    // Calls the hook on the front action and drops the action once done.
    template <class THook>
    void RunFrontAction(THook&& hook);
    void ClampFuel();
    // One shot per weapon of the record, timed at the start tick; the
    // members spend their attack (or their answer when returning).
    void MakeShots(const SAttackTarget& record, CUnitCommander& target, bool returning, bool reaction,
                   std::uint32_t startTick, std::vector<SShot>& shots);
    void ShowStackSize();
    void SerializeView(CArchive& archive);
    void SerializeActions(CArchive& archive);
    void ApplyLoadedTile(bool occupant);
    bool MayStopOnCity(const CGridTile* tile) const;
    void UncoverNeighbours(CGridTile* tile);

    std::deque<std::unique_ptr<CAction>> m_actions; // front first
    int m_fuel;
    float m_movePoints;
    int m_movePreparation = 0;
    int m_attackPreparation;
    const Prototypes::CPrototypeUnit* m_prototype;
    CPlayer* m_owner;
    CGridTile* m_tile = nullptr;
    CLevel* m_level = nullptr;
    // Until the stack is placed; the level owns the view from then on, and
    // after Remove the stack never touches it (it may outlive the view).
    std::unique_ptr<IUnitView> m_unplacedView;
    IUnitView* m_view;
    AudioHelper::CAudioNode* m_soundNode; // owned by the view as its child
    std::vector<CUnitMember*> m_members;  // in join order; game objects
    std::vector<CGridTile*> m_seenTiles;
    std::vector<SReachableTile> m_reachableTiles;
    CContainer* m_container = nullptr;
    std::vector<SAttackTarget> m_attackTargets;
    std::vector<CSpecialSkill*> m_affectingSkills;
    CSpecialSkill* m_disablingSkill = nullptr;
    bool m_removing = false;
    int m_weaponsBlocked = 0;
    bool m_hidden = false;
    int m_containerBlocked = 0;
    int m_movementBlocked = 0;
    std::vector<SDeferredEntry> m_deferred;
};

} // namespace Korvath::Game
