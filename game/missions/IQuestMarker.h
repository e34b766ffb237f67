// The "quest_target" marker a city shows while it is a shown mission
// target.
#pragma once

namespace Korvath::Game {

class IQuestMarker {
public:
    virtual ~IQuestMarker() = default;

    virtual void Play(int sequence) = 0;
    virtual void Update(int elapsedMs) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The minimap draws a shown target with its own symbol.
    virtual bool IsVisible() const = 0;
    // On the level picture, in map pixels; z is the depth.
    virtual void SetPosition(float x, float y, float z) = 0;
    // Puts the marker under the level picture; a marker already there stays.
    virtual void AttachToMap() = 0;
};

} // namespace Korvath::Game
