// Turns a skill name of a unit prototype into an object of its skill class.
#pragma once

#include <memory>
#include <string>

namespace Korvath::Game {

class CSpecialSkill;
class CUnitMember;

class CSkillFactory {
public:
    // The first class whose name test matches (exact and case-sensitive,
    // but any name containing "refill" is a refill skill); null for none.
    static std::unique_ptr<CSpecialSkill> Create(const std::string& name, CUnitMember* owner);
    // Makes members build their skills through Create. Call on the main
    // thread before any game is built.
    static void Install();
};

} // namespace Korvath::Game
