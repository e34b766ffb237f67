/*
 * Reads single bridge elements from XML text, without loading a folder, and checks the values and
 * the defaults. One bridge has nothing but a name and the other fills in most attributes, so
 * between them they show what each gap turns into.
 */
#include "game/prototypes/CPrototypeBridge.h"

#include "game/prototypes/CLoadErrors.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "tests/game/prototypes/ReadElement.h"

#include <gtest/gtest.h>

namespace Korvath::Prototypes {
namespace {

TEST(PrototypeBridge, ReadsPicturesRoundsAndCosts)
{
    CPrototypeDatabase::CreateInstance();
    // The units rows name their types, so the names are registered before any element is read; a
    // row with an unregistered name would be reported as an unknown unit type.
    const int tank = UnitTypes().Register("tank");
    const int ship = UnitTypes().Register("ship");
    CLoadErrors errors;

    const auto bare = Support::ReadElement<CPrototypeBridge>(R"(<bridge name="plain"/>)", errors);
    EXPECT_EQ(bare->GetKind(), CPrototype::KindBridge);
    // A missing picture reads as the text "0", not as an empty string, so a test for emptiness
    // would not detect it.
    EXPECT_EQ(bare->GetTexture(), "0");
    EXPECT_EQ(bare->GetDestroyedTexture(), "0");
    EXPECT_EQ(bare->GetRoundsNeededToBuild(), 0);
    EXPECT_FLOAT_EQ(bare->GetMovementCost(tank), 1.0f); // no units element

    const auto bridge = Support::ReadElement<CPrototypeBridge>(
        R"(<bridge name="wood" texture="w.png" texture_destroyed="w_x.png" rounds_needed_to_destroy="2"
                   rounds_needed_to_build="4"><units><unit type="ship"/></units></bridge>)",
        errors);
    EXPECT_EQ(bridge->GetTexture(), "w.png");
    EXPECT_EQ(bridge->GetDestroyedTexture(), "w_x.png");
    EXPECT_EQ(bridge->GetRoundsNeededToDestroy(), 2);
    EXPECT_EQ(bridge->GetRoundsNeededToBuild(), 4);
    EXPECT_FLOAT_EQ(bridge->GetMovementCost(tank), 1.0f); // the element's default
    EXPECT_FLOAT_EQ(bridge->GetMovementCost(ship), 0.0f); // a row without the attribute
    // Both bridges report into the same list, so this one check covers both reads.
    EXPECT_TRUE(errors.IsEmpty());
}

} // namespace
} // namespace Korvath::Prototypes
