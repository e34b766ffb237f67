// A unit stack for tests before the real stacks exist: a game object of
// type 1 with a prototype, an owner, its members and cargo counted, and a
// count of each hook it received.
#pragma once

#include "game/world/CGameObject.h"
#include "game/world/IWorldUnit.h"

#include <vector>

namespace Support {

class CStandInStack final : public Korvath::Game::CGameObject, public Korvath::Game::IWorldUnit {
public:
    CStandInStack(const Korvath::Prototypes::CPrototypeUnit* prototype, Korvath::Game::CPlayer* owner,
                  Korvath::Game::CGridTile* tile);

    void OnRoundBegin() override { ++roundBegins; }
    void OnTurnBegin() override { ++turnBegins; }
    void Update(int) override { ++updates; }
    void OnTurnEnd() override { ++turnEnds; }
    void OnRoundEnd() override { ++roundEnds; }
    Korvath::Game::IWorldUnit* AsWorldUnit() override { return this; }

    Korvath::Game::CUnitCommander* GetStack() override { return nullptr; }
    Korvath::Game::CPlayer* GetOwner() const override { return m_owner; }
    const Korvath::Prototypes::CPrototypeUnit* GetPrototype() const override { return m_prototype; }
    Korvath::Game::CGridTile* GetTile() const override { return m_tile; }
    Korvath::Game::CUnitCommander* GetCarrier() const override { return nullptr; }
    void ShowMissionTarget(bool shown) override { missionTargetShown = shown; }

    int members = 1;
    std::vector<const Korvath::Prototypes::CPrototypeUnit*> cargo;
    int facing = 0;
    float x = 0.0f; // where the level placed it
    float y = 0.0f;
    float z = 0.0f;
    int roundBegins = 0;
    int turnBegins = 0;
    int updates = 0;
    int turnEnds = 0;
    int roundEnds = 0;
    bool missionTargetShown = false;

private:
    const Korvath::Prototypes::CPrototypeUnit* m_prototype;
    Korvath::Game::CPlayer* m_owner;
    Korvath::Game::CGridTile* m_tile;
};

} // namespace Support
