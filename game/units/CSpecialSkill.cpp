#include "game/units/CSpecialSkill.h"

#include <atomic>

namespace Korvath::Game {

namespace {
// Set once at start-up; members are built on the game-building worker.
std::atomic<CSpecialSkill::Factory> g_factory{nullptr};
} // namespace

std::unique_ptr<CSpecialSkill> CSpecialSkill::CreateSkill(const std::string& name, CUnitMember* owner)
{
    const Factory factory = g_factory.load();
    return factory != nullptr ? factory(name, owner) : nullptr;
}

void CSpecialSkill::SetFactory(Factory factory)
{
    g_factory.store(factory);
}

} // namespace Korvath::Game
