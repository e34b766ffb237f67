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
    // then boards the stack (it leaves its tile and the level).
    void Load(CUnitCommander* stack);
    // The stack (loaded or capturing) leaves onto the outermost carrier's
    // tile; a stack not inside changes nothing.
    void Unload(CUnitCommander* stack);
    // The carrier is gone: every loaded stack and the capturer go with it.
    void RemoveAll();

    bool CanBeCapturedBy(const CUnitCommander& stack) const;
    void StartCapture(CUnitCommander* stack);

    void Serialize(CArchive& archive);

    const std::vector<CUnitCommander*>& GetStacks() const { return m_stacks; }
    CUnitCommander* GetCapturer() const { return m_capturer; }
    int GetCaptureCountdown() const { return m_captureCountdown; }
    CUnitMember* GetOwner() const { return m_owner; }
    // The owner member's stack.
    CUnitCommander* GetCarrier() const;
    const Prototypes::SContainerRules* GetRules() const { return m_rules; }

private:
    const Prototypes::SContainerRules* m_rules;  // the prototype's, never null
    std::vector<CUnitCommander*> m_stacks;       // in loading order
    CUnitMember* m_owner;
    CUnitCommander* m_capturer = nullptr;
    int m_captureCountdown = 0;  // turn begins until the capture succeeds
};

} // namespace Korvath::Game
