/*
 * Reads single city type elements and checks income, sight, capture rights and the protection
 * given to units. The fixture prepares a new database and two registered unit types, and each test
 * then parses its own XML text and asks for the values by type id.
 */
#include "game/prototypes/CPrototypeCity.h"

#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/ReadElement.h"

#include <gtest/gtest.h>

namespace Korvath::Prototypes {
namespace {

// The types are registered here because no units file is loaded that would do it. Both ids stay
// -1, the id of an unknown type, until this has run.
class PrototypeCity : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPrototypeDatabase::CreateInstance();
        m_tank = UnitTypes().Register("tank");
        m_infantry = UnitTypes().Register("infantry");
    }

    int m_tank = -1;
    int m_infantry = -1;
    // The test framework builds a new fixture object for each test, so messages do not carry over
    // from one to the next.
    CLoadErrors m_errors;
};

TEST_F(PrototypeCity, ReadsIncomeSightAndCapture)
{
    const auto city = Support::ReadElement<CPrototypeCity>(R"(<citytype name="town" visualrange="3">
  <credits tile="10" owner="100"/>
  <capture can_be_captured="false" rounds_needed="3"><unit type="infantry" can_be_captured="true"/></capture>
</citytype>)",
                                                           m_errors);
    EXPECT_EQ(city->GetKind(), CPrototype::KindCity);
    EXPECT_EQ(city->GetVisualRange(), 3);
    EXPECT_EQ(city->GetCreditsPerTile(), 10);
    EXPECT_EQ(city->GetCreditsForOwner(), 100);
    EXPECT_EQ(city->GetRoundsNeeded(), 3);
    // The infantry row overrides the element's false, while tanks have no row and fall back on it.
    EXPECT_TRUE(city->GetCanBeCaptured().Get(m_infantry));
    EXPECT_FALSE(city->GetCanBeCaptured().Get(m_tank));
    EXPECT_TRUE(m_errors.IsEmpty());
}

TEST_F(PrototypeCity, Protection)
{
    // In the last case the infantry row gives only a damage modifier of 0.5. Its size modifier
    // therefore reads 0, not the 0.8 of the protection element, while tanks, which have no row,
    // get 0.8 and 0.9. Terrain rows behave differently and do inherit the missing values.
    const struct {
        const char* protection;
        float tankSize, tankDamage, infantrySize, infantryDamage;
    } cases[] = {
        {"", 1.0f, 1.0f, 1.0f, 1.0f},              // absent: no protection
        {"<protection/>", 0.0f, 0.0f, 0.0f, 0.0f}, // present: what it says, 0 when missing
        {R"(<protection size_modifier="0.8" damage_modifier="0.9"><unit type="infantry" damage_modifier="0.5"/></protection>)",
         0.8f, 0.9f, 0.0f, 0.5f}, // a row does not fall back on the city's values
    };
    for (const auto& c : cases) {
        // Starting from a std::string makes the plus signs join text; two plain literals or
        // character pointers cannot be added.
        const auto city = Support::ReadElement<CPrototypeCity>(
            std::string(R"(<citytype name="village">)") + c.protection + "</citytype>", m_errors);
        EXPECT_FLOAT_EQ(city->GetProtection(m_tank).sizeModifier, c.tankSize) << c.protection;
        EXPECT_FLOAT_EQ(city->GetProtection(m_tank).damageModifier, c.tankDamage) << c.protection;
        EXPECT_FLOAT_EQ(city->GetProtection(m_infantry).sizeModifier, c.infantrySize) << c.protection;
        EXPECT_FLOAT_EQ(city->GetProtection(m_infantry).damageModifier, c.infantryDamage) << c.protection;
    }
}

} // namespace
} // namespace Korvath::Prototypes
