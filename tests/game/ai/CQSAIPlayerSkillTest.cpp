// The opponent's skill roll on the first demo mission: the chance by skill
// name, none for a skill in use, and a use that counts only when the skill
// was activated.
#include "tests/game/ai/CAIDemoGame.h"

#include "game/ai/CQSAIPlayer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"

namespace {

using namespace Korvath::Game;

class CQSAIPlayerSkillTest : public AITests::CAIDemoGame {
protected:
    void SetUp() override
    {
        CAIDemoGame::SetUp();
        m_game.EndTurn(); // skills are used on their owner's turn
    }

    CSpecialSkill* Skill(CUnitCommander* stack, const char* name) const
    {
        return stack != nullptr && !stack->GetMembers().empty() ? stack->GetMembers().front()->FindSkill(name)
                                                                : nullptr;
    }
};

TEST_F(CQSAIPlayerSkillTest, ChancesFollowTheSkillNames)
{
    std::vector<CGridTile*> targets;
    const struct {
        const char* stack;
        const char* skill;
        int chance;
    } cases[] = {
        {"artillery_ger_pak01", "hit_and_run", 100},
        {"infantry_ger_infanterie01", "camouflage", 45},
    };
    for (const auto& c : cases) {
        CUnitCommander* stack = Stack(c.stack);
        CSpecialSkill* skill = Skill(stack, c.skill);
        ASSERT_NE(skill, nullptr) << c.skill;
        EXPECT_EQ(AI().GetSkillChance(stack, skill, targets), c.chance) << c.skill;
        EXPECT_TRUE(targets.empty()) << c.skill;
    }
}

TEST_F(CQSAIPlayerSkillTest, ASkillUsedOnceHasNoChanceUntilItIsReady)
{
    CUnitCommander* pak = Stack("artillery_ger_pak01");
    CSpecialSkill* skill = Skill(pak, "hit_and_run");
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(pak->GetMembers().front()->GetSkills().size(), 1u);
    EXPECT_TRUE(AI().UseSkill(pak, false));
    EXPECT_EQ(AI().QueuedAttackers(), std::vector<CUnitCommander*>{pak}) << "without execution: queued";
    EXPECT_TRUE(AI().UseSkill(pak, true));
    EXPECT_EQ(Opponent().GetCounters().skillsUsed, 1);
    std::vector<CGridTile*> targets;
    EXPECT_EQ(AI().GetSkillChance(pak, skill, targets), 0);
    EXPECT_FALSE(AI().UseSkill(pak, true));
}

} // namespace
