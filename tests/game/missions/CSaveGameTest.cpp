// Save games: a round trip gives back the same world, byte for byte; a
// damaged or hostile file is refused before anything is built; a failed
// save leaves the previous file as it was.
#include "game/missions/save/CSaveGame.h"

#include "game/missions/CBridge.h"
#include "game/missions/CCampaign.h"
#include "game/prototypes/CPrototypeBridge.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/skills/CSkillTable.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/SGameEvent.h"
#include "game/world/level/CLevel.h"
#include "tests/support/game/TestPrototypes.h"
#include "tests/game/missions/CSaveGameFixture.h"
#include "tests/support/CFileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <filesystem>
#include <random>

namespace MissionTests {
namespace {

using namespace Korvath::Game;

// Counts the events posted while it listens, by type.
class CEventCounter final : public IListener {
public:
    // The listener is registered for exactly the lifetime of the object, so a test picks what is
    // counted by the scope it puts the counter in. The event manager must outlive the counter,
    // because the destructor calls it again.
    CEventCounter() { CEventManager::GetInstance()->AddListener(this); }
    ~CEventCounter() override { CEventManager::GetInstance()->RemoveListener(this); }
    bool OnGameEvent(SGameEvent* event) override
    {
        // The map creates a missing entry as zero, so a check can read a type that was never
        // posted and get 0.
        ++counts[event->type];
        return false;
    }
    bool AfterGameEvent(SGameEvent*) override { return false; }
    std::map<int, int> counts;
};

// The stacks inside a hold, by id.
std::vector<int> CargoIds()
{
    std::vector<int> ids;
    for (const auto& [id, object] : CGameWorld::GetInstance()->GetObjects()) {
        // The type is tested before the cast, since the world also holds bridges, cities and
        // members. The ids come out in the order the world lists its objects, and the round trip
        // compares two such lists entry by entry.
        if (object->GetType() == CGameObject::TypeUnitCommander &&
            static_cast<CUnitCommander*>(object)->GetContainer() != nullptr) {
            ids.push_back(static_cast<int>(id));
        }
    }
    return ids;
}

// Overwrites four bytes in place, lowest byte first, whatever the byte order of the machine:
// 0x7FC00000 becomes 00 00 C0 7F. The string does not grow, so offset + 4 must lie within it.
void PutWord(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
}

// Packs the values without gaps, so Words({7}) is 07 00 00 00. The string gets its full size first
// because PutWord only overwrites.
std::string Words(std::initializer_list<uint32_t> values)
{
    std::string bytes(values.size() * 4, '\0');
    size_t offset = 0;
    for (const uint32_t value : values) {
        PutWord(bytes, offset, value);
        offset += 4;
    }
    return bytes;
}

class SaveGame : public CSaveGameFixture {
protected:
    // Mission 1 after a few turns, saved as "first.sav"; its bytes.
    std::string SavePlayedGame()
    {
        Start(1);
        World().EndTurn();
        World().EndTurn();
        World().EndTurn();
        // A failed save does not stop here, as this function returns a value and so cannot use
        // ASSERT. The callers check that the returned bytes are not empty before they rely on
        // them. The played world stays alive, so a test can still read its objects.
        EXPECT_TRUE(Save("first.sav"));
        return m_folder.ReadFile("first.sav");
    }

    // A load of the bytes must fail and leave the world without objects.
    void ExpectRefused(const std::string& bytes, const std::string& what)
    {
        m_folder.WriteFile("bad.sav", bytes);
        std::string error;
        // These are EXPECT checks so that one wrongly accepted file does not hide the remaining
        // cases of a table; the text in what tells which case failed.
        EXPECT_FALSE(Load("bad.sav", &error)) << what;
        EXPECT_TRUE(World().GetObjects().empty()) << what;
        EXPECT_EQ(World().GetLevel(), nullptr) << what;
    }
};

TEST_F(SaveGame, RoundTripGivesBackTheSameWorld)
{
    const std::string first = SavePlayedGame();
    ASSERT_FALSE(first.empty());
    // Plain numbers are kept instead of object pointers, because the load below replaces the
    // objects.
    std::vector<std::pair<int, int>> ids; // id, type
    for (const auto& [id, object] : World().GetObjects()) {
        ids.emplace_back(static_cast<int>(id), object->GetType());
    }
    const int turn = World().GetTurnIndex();
    const int counter = CGameObject::GetIdCounter();
    const int credits = Human().GetCredits();

    // As in a freshly started program: loaded objects must not be filed
    // under the ids new ones take.
    CGameObject::ResetIdCounter();
    // Taken from the world that was saved, before the load replaces it. The check that it is not
    // empty matters: without cargo the loop over the ids further down would test nothing.
    const std::vector<int> cargo = CargoIds();
    EXPECT_FALSE(cargo.empty()) << "the first mission has a loaded transport";
    std::string error;
    {
        // The counter lives only in this block, so it sees the events of the load and not those of
        // the turns played at the end of the test.
        CEventCounter events;
        ASSERT_TRUE(Load("first.sav", &error)) << error;
        EXPECT_EQ(events.counts[STurnBeginEvent::TypeId], 0) << "a load resumes the turn without its hooks";
        EXPECT_EQ(events.counts[SContainerEnterEvent::TypeId], 0) << "nothing boards again";
    }
    EXPECT_EQ(CargoIds(), cargo);
    for (const int id : cargo) {
        const auto* stack = static_cast<CUnitCommander*>(World().FindObject(id));
        EXPECT_EQ(stack->GetTile(), nullptr) << "cargo is off the map";
        const auto& listed = World().GetLevel()->GetUnits();
        // The tile pointer and the level's list are separate records of where a stack is, so a
        // loaded stack could be right in one and wrong in the other.
        EXPECT_EQ(std::find(listed.begin(), listed.end(), stack), listed.end()) << "and out of the level's list";
    }
    std::vector<std::pair<int, int>> loaded;
    for (const auto& [id, object] : World().GetObjects()) {
        loaded.emplace_back(static_cast<int>(id), object->GetType());
    }
    EXPECT_EQ(loaded, ids);
    EXPECT_EQ(World().GetTurnIndex(), turn);
    // The id counter was reset before the load, so it can match the old value only if the load
    // restored it.
    EXPECT_EQ(CGameObject::GetIdCounter(), counter);
    EXPECT_EQ(Human().GetCredits(), credits);
    EXPECT_EQ(World().GetViewingPlayer(), &Human());

    ASSERT_TRUE(Save("second.sav"));
    // Saving the loaded world again compares everything the format stores without naming each
    // field. A value that the load drops or changes shows up as a differing byte; state that is
    // never written would not be noticed.
    EXPECT_EQ(m_folder.ReadFile("second.sav"), first);
    // Every stack found its members again, and the game plays on.
    for (const auto& [id, object] : World().GetObjects()) {
        if (object->GetType() == CGameObject::TypeUnitCommander) {
            for (const CUnitMember* member : static_cast<CUnitCommander*>(object)->GetMembers()) {
                ASSERT_NE(member, nullptr) << id;
                // The link is checked from both ends: the stack lists the member, and the member
                // points back to that same stack.
                EXPECT_EQ(member->GetStack(), object) << id;
            }
        }
    }
    World().EndTurn();
    World().EndTurn();
}

TEST_F(SaveGame, EveryPrefixIsRefused)
{
    const std::string bytes = SavePlayedGame();
    ASSERT_FALSE(bytes.empty());
    // The loop starts with the empty file and stops one byte short of the full length, because the
    // complete file is valid and would load.
    for (size_t length = 0; length < bytes.size(); ++length) {
        m_folder.WriteFile("cut.sav", bytes.substr(0, length));
        // Every attempt gets a new world, so nothing left by one cut can affect the next.
        // CSaveGame::Load is called directly here, and the first accepted prefix ends the test
        // with its length.
        NewWorldForLoading();
        float position[3] = {};
        std::string error;
        ASSERT_FALSE(CSaveGame::Load(World(), Path("cut.sav").c_str(), position, error)) << length;
        ASSERT_TRUE(World().GetObjects().empty()) << length;
    }
}

TEST_F(SaveGame, ByteFlipsAreRefusedOrLoadCleanly)
{
    const std::string bytes = SavePlayedGame();
    ASSERT_FALSE(bytes.empty());
    // The fixed seed repeats the same flips on each run with the same standard library, so a
    // failing round can be reproduced.
    std::mt19937 draws(7);
    std::uniform_int_distribution<size_t> offsets(0, bytes.size() - 1);
    std::uniform_int_distribution<int> bits(0, 7);
    for (int round = 0; round < 600; ++round) {
        std::string flipped = bytes;
        // Round % 3 gives one, two or three flips: round 0 flips one bit, round 1 two, round 2
        // three. Two draws may hit the same bit and cancel out; the file is then the valid one
        // again, which this test accepts.
        for (int flip = 0; flip <= round % 3; ++flip) {
            flipped[offsets(draws)] ^= static_cast<char>(1 << bits(draws));
        }
        m_folder.WriteFile("flip.sav", flipped);
        std::string error;
        // Some flips give another valid game (other credits, another
        // facing); the rest must be refused with nothing built.
        if (!Load("flip.sav", &error)) {
            ASSERT_TRUE(World().GetObjects().empty()) << round << ": " << error;
        }
    }
}

// Where the object part that begins with these words starts.
size_t FindPart(const std::string& bytes, std::initializer_list<uint32_t> start)
{
    // The objects follow the prototype table, whose last name ends it.
    const auto& database = *Korvath::Prototypes::CPrototypeDatabase::GetInstance();
    // Prototype ids run from 0, so the highest one is the count minus one.
    const std::string& last = database.GetPrototypeById(database.GetPrototypeCount() - 1)->GetName();
    // The search runs backwards to pass over earlier uses of the name, and the result points just
    // behind it. This holds only as long as no object data after the table contains that name.
    const size_t objects = bytes.rfind(last) + last.size();
    const std::string pattern = Words(start);
    const size_t found = bytes.find(pattern, objects);
    EXPECT_NE(found, std::string::npos);
    // Searching again from one byte further on also finds an overlapping match. A second match
    // would mean that the damage cases might patch the wrong object.
    EXPECT_EQ(bytes.find(pattern, found + 1), std::string::npos) << "the pattern is not unique";
    return found;
}

// The cast is needed because a braced list of uint32_t does not take a plain int variable.
// Negative values wrap, so -1 becomes 0xFFFFFFFF.
uint32_t Word(int value)
{
    return static_cast<uint32_t>(value);
}

TEST_F(SaveGame, HostileFilesAreRefused)
{
    const std::string valid = SavePlayedGame();
    ASSERT_FALSE(valid.empty());
    CBridge* bridge = nullptr;
    CUnitCommander* stack = nullptr;
    CGameObject* city = nullptr;
    for (const auto& [id, object] : World().GetObjects()) {
        // Only the first object of each kind is kept; which one it is does not matter, as its own
        // values are used to find it in the file.
        if (object->GetType() == CGameObject::TypeBridge && bridge == nullptr) {
            bridge = static_cast<CBridge*>(object);
        } else if (object->GetType() == CGameObject::TypeUnitCommander && stack == nullptr) {
            stack = static_cast<CUnitCommander*>(object);
        } else if (object->GetType() == CGameObject::TypeCity && city == nullptr) {
            city = object;
        }
    }
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(stack, nullptr);
    ASSERT_NE(city, nullptr);
    CUnitMember* member = stack->GetMembers().front();
    // The camera starts at byte 16 and takes three floats, 12 bytes, so the goal count is at 28
    // and the length word of the level name at 32. The offsets below that are written as plain
    // numbers depend on the same layout.
    const size_t levelName = 32; // header, camera, goal count
    // The four words searched for also fix the offsets used below: the id is at +4, the row at +8,
    // the column at +12, and the facing follows at +16.
    const size_t bridgePart =
        FindPart(valid, {Word(bridge->GetPrototype()->GetId()), Word(bridge->GetId()),
                         Word(bridge->GetTile()->GetRow()), Word(bridge->GetTile()->GetColumn())});
    // The move points are a float, so their bit pattern is searched for and not a converted
    // number. Counted from this start, the transform begins at +32, the facing is at +152 and the
    // member count at +156.
    const size_t stackPart = FindPart(valid, {Word(stack->GetPrototype()->GetId()), Word(stack->GetId()),
                                              Word(stack->GetFuel()), std::bit_cast<uint32_t>(stack->GetMovePoints())});
    // The third word is the id of the member's stack, at +8, and the hit points follow at +12. The
    // cases that move a member to another owner or raise its hit points patch these two words.
    const size_t memberPart =
        FindPart(valid, {Word(member->GetPrototype()->GetId()), Word(member->GetId()), Word(stack->GetId())});
    const std::string prototypeName = stack->GetPrototype()->GetName();
    // The objects go with the first load: only their ids are kept.
    const uint32_t cityId = Word(city->GetId());
    const uint32_t stackId = Word(stack->GetId());

    struct SCase {
        const char* what;
        std::function<void(std::string&)> damage;
    };
    // Each case changes one thing in an otherwise valid file, so a refusal can be traced to that
    // change. In the transform, word 28 lies at 32 + 28 * 4 = 144 from the start of the stack. A
    // change to the save format means working out these offsets again.
    const SCase cases[] = {
        {"empty file", [](std::string& b) { b.clear(); }},
        {"other magic", [](std::string& b) { b[0] = 'X'; }},
        {"version 2", [](std::string& b) { PutWord(b, 8, 2); }},
        {"typed byte 1 with untyped values", [](std::string& b) { b[12] = 1; }},
        {"typed byte 2", [](std::string& b) { b[12] = 2; }},
        {"NaN camera", [](std::string& b) { PutWord(b, 16, 0x7FC00000); }},
        {"length 0xFFFFFFFF", [&](std::string& b) { PutWord(b, levelName, 0xFFFFFFFF); }},
        {"level path ../../x",
         [&](std::string& b) {
             // Only the lowest byte of the length word is read, which is enough while the level
             // name is shorter than 256 bytes.
             const uint32_t length = static_cast<uint8_t>(b[levelName]);
             // The old length word and text are replaced together, and 7 is the true length of the
             // new path. The rest of the file still lines up, so the path itself is what has to be
             // refused.
             b.replace(levelName, 4 + length, Words({7}) + "../../x");
         }},
        {"another mission's level", [&](std::string& b) { b[b.find("level_1.lvl", levelName) + 6] = '2'; }},
        {"huge fog count",
         [&](std::string& b) {
             // The fog count comes directly after the level name, so its position is found by
             // skipping the length word and the text.
             const uint32_t length = static_cast<uint8_t>(b[levelName]);
             PutWord(b, levelName + 4 + length, 0x7FFFFFFF);
         }},
        {"unknown prototype", [&](std::string& b) { b[b.find(prototypeName)] = '#'; }},
        {"member in a stack of another kind", [&](std::string& b) { PutWord(b, memberPart + 8, cityId); }},
        {"member in no stack", [&](std::string& b) { PutWord(b, memberPart + 8, 0xFFFFFFFF); }},
        {"hit points above the prototype's", [&](std::string& b) { PutWord(b, memberPart + 12, 100000); }},
        {"duplicate id", [&](std::string& b) { PutWord(b, bridgePart + 4, stackId); }},
        {"bridge off the grid", [&](std::string& b) { PutWord(b, bridgePart + 8, 9999); }},
        {"bridge with half a tile", [&](std::string& b) { PutWord(b, bridgePart + 8, 0xFFFFFFFF); }},
        {"bridge without tile",
         [&](std::string& b) {
             // Row and column are both set here, while the case before sets only the row and
             // leaves a valid column.
             b.replace(bridgePart + 8, 8, Words({0xFFFFFFFF, 0xFFFFFFFF}));
         }},
        {"bridge facing 9", [&](std::string& b) { PutWord(b, bridgePart + 16, 9); }},
        {"stack facing 9", [&](std::string& b) { PutWord(b, stackPart + 152, 9); }},
        {"NaN in a transform", [&](std::string& b) { PutWord(b, stackPart + 32, 0x7FC00000); }},
        {"transform scale 0", [&](std::string& b) { PutWord(b, stackPart + 32 + 28 * 4, 0); }},
        {"stack without members", [&](std::string& b) { PutWord(b, stackPart + 156, 0); }},
        {"stack of 1000 members", [&](std::string& b) { PutWord(b, stackPart + 156, 1000); }},
        {"counter below the largest id", [](std::string& b) { PutWord(b, b.size() - 4, 1); }},
        {"trailing bytes", [](std::string& b) { b.push_back('\0'); }},
    };
    for (const SCase& test : cases) {
        // Damage works on a fresh copy, so the cases do not add up.
        std::string bytes = valid;
        test.damage(bytes);
        ExpectRefused(bytes, test.what);
    }
}

TEST_F(SaveGame, FolderUnderASaveNameIsRefused)
{
    std::filesystem::create_directory(Path("folder.sav"));
    std::string error;
    EXPECT_FALSE(Load("folder.sav", &error));
    EXPECT_EQ(error, "not a save file");
    EXPECT_FALSE(Load("missing.sav", &error));
}

TEST_F(SaveGame, FailedWriteKeepsThePreviousFile)
{
    const std::string previous = SavePlayedGame();
    ASSERT_FALSE(previous.empty());
    // The extra turn makes the next save differ from the file on disk. Without it, an overwritten
    // file could look the same as one that was kept.
    World().EndTurn();
    // The limits make the write fail at different depths: at the first byte, after 16 bytes,
    // further in, and close to the end.
    for (const uint64_t limit : {uint64_t{0}, uint64_t{16}, uint64_t{4096}, uint64_t{previous.size() - 1}}) {
        {
            // The limit ends with this block, so reading the files back and the final save are not
            // held by it.
            Support::CFileSizeLimit full(limit);
            ASSERT_TRUE(full.IsActive());
            EXPECT_FALSE(Save("first.sav")) << limit;
        }
        EXPECT_EQ(m_folder.ReadFile("first.sav"), previous) << limit;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
            EXPECT_EQ(entry.path().filename(), "first.sav") << "no temporary file stays";
        }
    }
    EXPECT_TRUE(Save("first.sav"));
    // With the limit gone the same save succeeds and its bytes differ, which shows that the
    // failures above came from the limit.
    EXPECT_NE(m_folder.ReadFile("first.sav"), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Path()), {}), 1) << "nothing else stays";
}

TEST_F(SaveGame, EmptyNameOrNoMissionSavesNothing)
{
    Start(1);
    const float position[3] = {};
    EXPECT_FALSE(CSaveGame::Save(World(), "", position));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
    // The campaign is still there but has no mission of this name, so the save must fail before it
    // creates a file.
    static_cast<Korvath::Game::CCampaign*>(World().GetCampaign())->SetCurrentMission("no such mission");
    EXPECT_FALSE(Save("none.sav"));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

TEST_F(SaveGame, WorldThatPlacesLevelObjectsIsRefused)
{
    ASSERT_FALSE(SavePlayedGame().empty());
    // The saved objects would meet a second set made by the level.
    float position[3] = {};
    std::string error;
    // The call goes to CSaveGame directly and uses the world that was just played, with no new
    // world made for loading in between.
    EXPECT_FALSE(CSaveGame::Load(World(), Path("first.sav").c_str(), position, error));
    EXPECT_EQ(error, "the game world places level objects or has no campaign");
    EXPECT_TRUE(World().GetObjects().empty());
}

// Each object's id with its prototype's name.
std::map<int, std::string> PrototypeNames()
{
    // Names are compared because prototype ids depend on the order of the XML files, while object
    // ids come back from the save file.
    std::map<int, std::string> names;
    for (const auto& [id, object] : CGameWorld::GetInstance()->GetObjects()) {
        if (object->GetType() == CGameObject::TypeUnitCommander) {
            names[static_cast<int>(id)] = static_cast<CUnitCommander*>(object)->GetPrototype()->GetName();
        } else if (object->GetType() == CGameObject::TypeUnitMember) {
            names[static_cast<int>(id)] = static_cast<CUnitMember*>(object)->GetPrototype()->GetName();
        }
    }
    return names;
}

TEST_F(SaveGame, PrototypesReorderedBetweenSaveAndLoadStillLoad)
{
    ASSERT_FALSE(SavePlayedGame().empty());
    const std::map<int, std::string> names = PrototypeNames();
    // The world goes before the prototype database is replaced, because its objects refer to
    // prototypes of the old one.
    CGameWorld::DestroyInstance();

    // The same prototype files with the first unit moved to the end: every
    // unit prototype id changes.
    const std::filesystem::path shipped = std::filesystem::path(KV_SOURCE_DIR) / "content/data/prototypes";
    const std::filesystem::path moved = std::filesystem::path(m_folder.Path()) / "prototypes";
    std::filesystem::copy(shipped, moved);
    std::string units = m_folder.ReadFile("prototypes/units.xml");
    const size_t first = units.find("  <unit ");
    // The 10 is the length of the closing tag with its two leading spaces and the line break, so
    // the cut takes whole lines. The search depends on this exact indentation in units.xml.
    const size_t end = units.find("  </unit>\n", first) + 10;
    ASSERT_LT(first, end);
    const std::string unit = units.substr(first, end - first);
    const size_t nameStart = unit.find("name=\"") + 6;
    const std::string movedName = unit.substr(nameStart, unit.find('"', nameStart) - nameStart);
    const int shippedId =
        Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototype(movedName.c_str())->GetId();
    units.erase(first, end - first);
    // The insert position is looked up after the erase, as the erase shifts everything behind it.
    units.insert(units.rfind("</units>"), unit);
    m_folder.WriteFile("prototypes/units.xml", units);
    ASSERT_TRUE(Korvath::Prototypes::CPrototypeDatabase::CreateInstance().Load((moved.string() + "/").c_str()));
    ASSERT_TRUE(Korvath::Game::CSkillTable::CreateInstance().Load());
    // Shows that the move really changed the id. If it had not, the load below would succeed even
    // when it trusted the stored ids.
    EXPECT_NE(Korvath::Prototypes::CPrototypeDatabase::GetInstance()->GetPrototype(movedName.c_str())->GetId(),
              shippedId);

    std::string error;
    // The result is kept and checked with EXPECT, because an ASSERT would leave the test here and
    // skip restoring the shipped prototypes for later tests.
    const bool loaded = Load("first.sav", &error);
    EXPECT_TRUE(loaded) << error;
    if (loaded) {
        EXPECT_EQ(PrototypeNames(), names);
    }
    // Back to the shipped files for the tests after this one.
    CGameWorld::DestroyInstance();
    Korvath::Prototypes::CPrototypeDatabase::DestroyInstance();
    Support::LoadShippedPrototypes();
    ASSERT_TRUE(Korvath::Game::CSkillTable::CreateInstance().Load());
}

} // namespace
} // namespace MissionTests
