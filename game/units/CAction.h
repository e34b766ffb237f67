// An entry of a unit stack's action queue. Its hooks mirror the game
// object's and answer true when the action is finished; the stack then
// deletes it.
#pragma once

class CArchive;

namespace Korvath::Game {

class CAction {
public:
    enum Kind : int {
        KindMove = 0
    };

    explicit CAction(int kind)
        : m_kind(kind)
    {}
    virtual ~CAction() = default;
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    virtual bool Update(int elapsedMs) = 0;
    virtual bool OnRoundBegin() { return false; }
    virtual bool OnTurnBegin() { return false; }
    virtual bool OnTurnEnd() { return false; }
    virtual bool OnRoundEnd() { return false; }
    virtual void Cancel() {}
    virtual void Serialize(CArchive& archive) = 0;

    int GetKind() const { return m_kind; }

private:
    int m_kind;
};

} // namespace Korvath::Game
