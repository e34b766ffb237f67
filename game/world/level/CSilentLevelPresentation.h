// A level presentation that draws nothing: headless games and tests.
#pragma once

#include "game/world/level/ILevelPresentation.h"

namespace Korvath::Game {

// Keeps no state: every query yields null or zero, and every notification is ignored, so calls may
// come in any order.
class CSilentLevelPresentation : public ILevelPresentation {
public:
    Rendering::CNode* GetPicture() override { return nullptr; }
    // Both values are written although there is no picture, so the caller never reads
    // uninitialised numbers; neither pointer may be null.
    void GetMapSize(int* width, int* height) const override
    {
        *width = 0;
        *height = 0;
    }
    void SetViewingPlayer(CPlayer*) override {}
    void UpdateTile(CGridTile*) override {}
    void UpdateHover(float, float) override {}
    void HideArrows() override {}
    void RefreshSelection() override {}
    void RefreshAttackMarkers() override {}
    void RefreshSkillTargetMarkers() override {}
    void HideSelectionMarker() override {}
    void MoveSelectionMarker(float, float, float) override {}
    void UpdateMarkers(int) override {}
    void OnTurnEnd() override {}
    void Draw(Rendering::CRenderer&) override {}
    void BuildMinimap() override {}
    // The view origin is not read, so it may be null here.
    void UpdateMinimap(const int*, bool) override {}
    Rendering::CNode* GetMinimapNode() override { return nullptr; }
    void GetMinimapSize(float* width, float* height) const override
    {
        *width = 0.0f;
        *height = 0.0f;
    }
    // Yields the map's origin for every point, as there is no minimap to convert from.
    void GetViewOriginAt(int, int, int* originX, int* originY) const override
    {
        *originX = 0;
        *originY = 0;
    }
};

} // namespace Korvath::Game
