// A city's "quest_target" marker over an effect; it hangs under the current
// level's picture.
#pragma once

#include "game/missions/IQuestMarker.h"

#include <memory>

namespace Korvath::Game {

class CEffect;

class CQuestMarker final : public IQuestMarker {
public:
    // Hidden until the city is a shown mission target.
    explicit CQuestMarker(std::unique_ptr<CEffect> effect);
    ~CQuestMarker() override;

    void Play(int sequence) override;
    void Update(int elapsedMs) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void SetPosition(float x, float y, float z) override;
    // Nothing while no level is drawn.
    void AttachToMap() override;

private:
    std::unique_ptr<CEffect> m_effect; // never null
};

} // namespace Korvath::Game
