// The process-wide effect tables and the factory of effect instances.
// Loaded on the main thread at start-up; instances may be made on the
// game-building worker (under the renderer's resource lock).
#pragma once

#include <memory>
#include <string>

namespace Rendering {
class CRenderer;
}

namespace Korvath::Game {

class CAnimation;
class CEffect;
class CEffectTable;

// Reads the file through the file system into the tables (added to what is
// there). False when the file cannot be read; broken definitions are
// skipped with a message on standard error.
bool LoadEffects(const std::string& path);
void ClearEffects();
const CEffectTable& GetEffectTable();

// "" and "empty" give null, as does a name without definition. The new
// instance is stopped; its quads are made on the renderer.
std::unique_ptr<CEffect> CreateEffect(const std::string& name, Rendering::CRenderer* renderer);
// A variant of the name chosen by rand(); null when the name has none.
std::unique_ptr<CAnimation> CreateAnimation(const std::string& name, Rendering::CRenderer* renderer);

} // namespace Korvath::Game
