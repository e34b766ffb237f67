// The cargo hold of a unit member: the stacks loaded into it and the enemy
// stack capturing it. Owned by its member; the stacks are game objects and
// not owned.
#pragma once

#include <vector>

class CArchive;

namespace Korvath::Prototypes {
struct SContainerRules;
}

namespace Korvath::Game {

class CUnitCommander;
class CUnitMember;

class CContainer {
public:
    CContainer(const Prototypes::SContainerRules* rules, CUnitMember* owner);
    CContainer(const CContainer&) = delete;
    CContainer& operator=(const CContainer&) = delete;

    // Capacity minus the loaded stacks; 0 or below when full.
    int GetFreeCapacity() const;
    // -1 when the stack is not loaded here.
    int IndexOf(const CUnitCommander* stack) const;
    bool CanLoad(const CUnitCommander& stack) const;
    // Merges with a loaded stack of the same prototype when one has room,
    // then boards the stack (it leaves its tile and the level). False, with
    // nothing changed, when the hold is full and nothing merges: no cargo
    // is ever thrown out to make room.
    bool Load(CUnitCommander* stack);
    // The stack (loaded or capturing) leaves onto the outermost carrier's
    // tile; a stack not inside changes nothing.
    void Unload(CUnitCommander* stack);
    // The carrier is gone: every loaded stack and the capturer go with it.
    void RemoveAll();

    bool CanBeCapturedBy(const CUnitCommander& stack) const;
    void StartCapture(CUnitCommander* stack);
    // Every player's turn begin: the countdown, then the success (the
    // carrier changes sides with only the capturer inside).
    void UpdateCapture();
    // The capture is stopped: the capturer dies (rolls above 70 of 100) or
    // is thrown out to a random reachable tile (dies without one).
    void AbortCapture();

    void Serialize(CArchive& archive);

    const std::vector<CUnitCommander*>& GetStacks() const { return m_stacks; }
    CUnitCommander* GetCapturer() const { return m_capturer; }
    int GetCaptureCountdown() const { return m_captureCountdown; }
    CUnitMember* GetOwner() const { return m_owner; }
    // The owner member's stack.
    CUnitCommander* GetCarrier() const;
    const Prototypes::SContainerRules* GetRules() const { return m_rules; }

private:
    // Removes every loaded stack from the game; the list keeps its entries.
    void RemoveCargo();
    // The capturer (or a stack about to be) takes the carrier's current tile.
    void StandOnCarrierTile(CUnitCommander& stack) const;
    // A rising text over the carrier.
    void ShowText(const wchar_t* key, bool success) const;
    void CaptureSucceeds();

    const Prototypes::SContainerRules* m_rules; // the prototype's, never null
    std::vector<CUnitCommander*> m_stacks;      // in loading order
    CUnitMember* m_owner;
    CUnitCommander* m_capturer = nullptr;
    int m_captureCountdown = 0; // turn begins until the capture succeeds
};

} // namespace Korvath::Game
