// The parts of a save game before the objects, and the checks over all of
// it once every object was read.
#include "game/missions/save/CSaveGameCheck.h"

#include "game/missions/CCampaign.h"
#include "game/missions/goals/CMissionGoalDestroyUnit.h"
#include "game/missions/goals/CMissionGoalOnTile.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/world/CGameObject.h"
#include "game/world/CGameWorld.h"
#include "game/world/CPlayer.h"
#include "game/world/level/CLevelFileReader.h"

#include <algorithm>
#include <charconv>

namespace Korvath::Game {

namespace {

const char* const CampaignFile = "data/prototypes/campaigns.xml";
const std::string LevelPrefix = "data/levels/level_";
const std::string LevelSuffix = ".lvl";
constexpr unsigned MaxPrototypes = 1u << 16;

// N of "data/levels/level_<N>.lvl", -1 for any other path.
int LevelNumber(const std::string& path)
{
    // The length test must come before the compares: it keeps prefix and suffix from overlapping
    // and leaves at least one character between them, so the offsets below stay inside the path
    // and *first can be read.
    if (!CLevelFileReader::IsAcceptedLevelPath(path) || path.size() <= LevelPrefix.size() + LevelSuffix.size() ||
        path.compare(0, LevelPrefix.size(), LevelPrefix) != 0 ||
        path.compare(path.size() - LevelSuffix.size(), LevelSuffix.size(), LevelSuffix) != 0) {
        return -1;
    }
    const char* first = path.data() + LevelPrefix.size();
    const char* last = path.data() + path.size() - LevelSuffix.size();
    int number = 0;
    const auto [end, fault] = std::from_chars(first, last, number);
    // "level_12.lvl" gives 12. "level_012.lvl", "level_0.lvl", "level_-3.lvl", "level_1x.lvl" and
    // a number too large for an int all give -1, so a mission has a single accepted spelling.
    return fault == std::errc() && end == last && number > 0 && *first != '0' ? number : -1;
}

// The players by party: the order in which a mission writes its goals.
std::vector<const CPlayer*> ByParty(const std::vector<CPlayer*>& players)
{
    std::vector<const CPlayer*> sorted(players.begin(), players.end());
    // Stable, so players of the same side keep the world's order and the goals are read in one
    // fixed sequence.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CPlayer* a, const CPlayer* b) { return a->GetSide() < b->GetSide(); });
    return sorted;
}

} // namespace

// The fault is kept in the cursor, which is why callers may drop the results of the helpers below:
// Check asks the cursor once at the end whether anything failed.
bool CSaveGameCheck::Fail(const std::string& what)
{
    m_cursor.Fail(what);
    return false;
}

// Walks the bytes once in file order, gathering ids, references and links on the way, and compares
// them with each other after the last object. Only the cursor starts afresh here; the maps keep
// what they gathered, so use a new object for each save.
bool CSaveGameCheck::Check(std::span<const uint8_t> bytes)
{
    m_cursor = CSaveCursor(bytes);
    if (m_cursor.ReadHeader()) {
        // The camera's three floats; they are read to move past them, and their values are
        // dropped.
        for (int i = 0; i < 3; ++i) {
            m_cursor.Float();
        }
        if (m_cursor.Int() < 0) {
            Fail("negative goal count");
        }
        // The order is that of the file, but later steps also lean on earlier ones: the level sets
        // the grid size that tiles are checked against, and the prototype table must be filled
        // before an object looks up its saved id.
        CheckLevelAndCampaign();
        CheckPlayers();
        CheckPrototypes();
        CheckMembers();
        CheckStacks();
        CheckCities();
        CheckBridges();
        const unsigned counter = m_cursor.UInt();
        // The map is sorted by id, so its last key is the largest. With ids 3, 7 and 12 the
        // counter must be 12 or more; with no objects 0 is enough.
        const int largest = m_objectTypes.empty() ? 0 : m_objectTypes.rbegin()->first;
        if (counter < static_cast<unsigned>(largest) || counter > static_cast<unsigned>(INT32_MAX)) {
            Fail("the id counter lies below an id");
        } else if (m_cursor.BytesLeft() == 0) {
            m_idCounter = static_cast<int>(counter);
        } else if (!m_cursor.Failed() && m_cursor.BytesLeft() != 0) {
            Fail("bytes after the end");
        }
        // These three must stay in this order. CheckLinks and CheckCarriers look ids up with
        // operator[], which would insert empty entries for ids that CheckReferences had not yet
        // matched to an object.
        CheckReferences();
        CheckLinks();
        CheckCarriers();
    }
    m_error = m_cursor.GetError();
    return !m_cursor.Failed();
}

// The level file is opened here for its size alone, and the campaign for its missions and goals,
// because the save does not describe its own layout: how many bytes follow depends on both.
void CSaveGameCheck::CheckLevelAndCampaign()
{
    const std::string path = m_cursor.String();
    const int number = LevelNumber(path);
    if (m_cursor.Failed() || number < 0) {
        Fail("level path refused");
        return;
    }
    SLevelFile level;
    std::string error;
    if (!CLevelFileReader::ReadFile(path, level, error)) {
        Fail(error);
        return;
    }
    // A level file with 20 columns makes a grid of 21, and saved tiles are checked against the
    // grid.
    m_columns = level.columns + 1;
    m_rows = level.rows + 1;
    // The fog of war lies between the level path and the mission name, and its length is the
    // number of grid tiles, so it can be read only once the size is known.
    CheckVisibility();

    CCampaign campaign;
    if (!campaign.Load(CampaignFile)) {
        Fail("the campaign cannot be read");
        return;
    }
    // For "level_3.lvl" the name must be "mission3" and the campaign must have at least 3
    // missions; mission numbers count from 1.
    if (m_cursor.String() != "mission" + std::to_string(number) ||
        number > static_cast<int>(campaign.GetMissions().size())) {
        Fail("the level is not the current mission's");
        return;
    }
    m_missionNumber = number;
    CheckCampaign(campaign);
}

// Each tile holds a count and that many player ids in strictly rising order. Starting from -1, the
// ids 0, 2 pass, while 2, 2 and 2, 0 fail, so a player cannot appear twice on one tile.
void CSaveGameCheck::CheckVisibility()
{
    const unsigned players = static_cast<unsigned>(m_world.GetPlayers().size());
    for (int tile = 0; tile < m_columns * m_rows && !m_cursor.Failed(); ++tile) {
        const unsigned count = m_cursor.Count(players, 4);
        int previous = -1;
        for (unsigned i = 0; i < count; ++i) {
            const int id = m_cursor.Int();
            if (id <= previous || m_world.FindPlayer(id) == nullptr) {
                Fail("bad player in the fog of war");
                return;
            }
            previous = id;
        }
    }
}

// Goals are not counted in the save: the installed campaign says how many there are and of which
// class, and the class decides which fields follow. A change to the campaign's goals therefore
// shifts the reading of older saves.
void CSaveGameCheck::CheckCampaign(const CCampaign& campaign)
{
    const std::vector<const CPlayer*> players = ByParty(m_world.GetPlayers());
    for (const auto& mission : campaign.GetMissions()) {
        m_cursor.Bool();
        if (m_cursor.Int() < 0) {
            Fail("negative round count");
        }
        for (const CPlayer* player : players) {
            for (const CMissionGoal* goal : mission->GetGoals(player)) {
                m_cursor.Bool();
                // The cast must stay on the left of the &&: the count is in the file for this
                // class of goal alone, and reading it for another would put the cursor out of
                // step.
                if (dynamic_cast<const CMissionGoalDestroyUnit*>(goal) != nullptr && m_cursor.Int() < 0) {
                    Fail("negative destroyed count");
                }
                if (dynamic_cast<const CMissionGoalOnTile*>(goal) != nullptr) {
                    const unsigned count = m_cursor.Count(1u << 16, 4);
                    for (unsigned i = 0; i < count; ++i) {
                        // Kept for CheckReferences, since no object has been read at this point.
                        m_goalIds.push_back(m_cursor.UInt());
                    }
                }
            }
        }
    }
}

// Side and id must match the world's players one by one in the same order, which ties the saved
// turn index to the right player.
void CSaveGameCheck::CheckPlayers()
{
    const std::vector<CPlayer*>& players = m_world.GetPlayers();
    if (m_cursor.UInt() != players.size()) {
        Fail("not the game's players");
        return;
    }
    for (const CPlayer* player : players) {
        const int side = m_cursor.Int();
        const int id = m_cursor.Int();
        if (side != player->GetSide() || id != player->GetId()) {
            Fail("not the game's players");
            return;
        }
        m_cursor.Bool();
        m_cursor.Int();
    }
    const int viewing = m_cursor.Player();
    const CPlayer* human = m_world.FindPlayerByParty(0);
    if (human == nullptr || viewing != human->GetId()) {
        Fail("the viewing player is not the human");
    }
    // An index into the player list, not a player id: with 3 players 0 to 2 are valid.
    const int turn = m_cursor.Int();
    if (turn < 0 || turn >= static_cast<int>(players.size())) {
        Fail("bad turn index");
    }
}

void CSaveGameCheck::CheckPrototypes()
{
    const auto* database = Prototypes::CPrototypeDatabase::GetInstance();
    const unsigned count = m_cursor.Count(MaxPrototypes, 8);
    for (unsigned i = 0; i < count && !m_cursor.Failed(); ++i) {
        const int id = m_cursor.Int();
        const std::string name = m_cursor.String();
        // A missing database gives null as well, so it is reported like an unknown name.
        const Prototypes::CPrototype* prototype = database != nullptr ? database->GetPrototype(name.c_str()) : nullptr;
        if (m_cursor.Failed()) {
            return;
        }
        if (prototype == nullptr) {
            // Two saved ids may name the same prototype, but one id may not stand for two.
            Fail("unknown prototype \"" + name + "\"");
        } else if (!m_prototypes.emplace(id, prototype).second) {
            Fail("prototype id listed twice");
        }
    }
}

// The test of the kind is what allows callers to static_cast the result to the matching prototype
// class.
const Prototypes::CPrototype* CSaveGameCheck::ObjectPrototype(int kind)
{
    const auto found = m_prototypes.find(m_cursor.Int());
    if (found == m_prototypes.end() || found->second->GetKind() != kind) {
        Fail("an object's prototype is missing or of another kind");
        return nullptr;
    }
    return m_cursor.Failed() ? nullptr : found->second;
}

// Members, weapons, stacks, cities and bridges share one id space, so a city 7 and a stack 7
// clash. The id is read unsigned and bounded before the cast, which keeps the stored keys
// positive.
int CSaveGameCheck::OwnId(int type)
{
    const unsigned id = m_cursor.UInt();
    if (id == 0 || id > static_cast<unsigned>(INT32_MAX)) {
        Fail("bad object id");
        return -1;
    }
    if (!m_objectTypes.emplace(static_cast<int>(id), type).second) {
        Fail("object id " + std::to_string(id) + " used twice");
        return -1;
    }
    return static_cast<int>(id);
}

// Only notes the reference, because it may point forward: members are read before the stacks they
// name. -1 means none and is not noted, so a caller that needs an object must refuse -1 itself.
int CSaveGameCheck::Reference(int kind)
{
    // Taken before the read, so the message points at the start of the reference.
    const size_t offset = m_cursor.GetOffset();
    const int id = m_cursor.ObjectId();
    if (id != -1) {
        m_references.push_back({kind, id, offset});
    }
    return id;
}

void CSaveGameCheck::SkillReference()
{
    const size_t offset = m_cursor.GetOffset();
    const CSaveCursor::SSkillRef skill = m_cursor.SkillRef();
    if (skill.memberId != -1) {
        m_skillReferences.push_back({skill.memberId, skill.index, offset});
    }
}

int CSaveGameCheck::PlayerId(bool noneAllowed)
{
    const int id = m_cursor.Player();
    if ((id == -1 && !noneAllowed) || (id != -1 && m_world.FindPlayer(id) == nullptr)) {
        Fail("unknown player");
    }
    return id;
}

CSaveCursor::STile CSaveGameCheck::Tile(bool noneAllowed)
{
    const CSaveCursor::STile tile = m_cursor.Tile(m_columns, m_rows);
    if (tile.IsNone() && !noneAllowed) {
        Fail("a tile is missing");
    }
    return tile;
}

void CSaveGameCheck::CheckReferences()
{
    // Kept apart from the reading position: the fault names where the
    // reference was read.
    for (const SReference& reference : m_references) {
        const auto found = m_objectTypes.find(reference.id);
        if (found == m_objectTypes.end() || found->second != reference.kind) {
            Fail("reference at " + std::to_string(reference.offset) + " names no object of its kind");
            return;
        }
    }
    for (const SSkillReference& skill : m_skillReferences) {
        const auto found = m_members.find(skill.memberId);
        // The index must lie below the number of skills read for the member: with 2 skills 0 and 1
        // are valid.
        if (found == m_members.end() || skill.index >= found->second.skills) {
            Fail("skill reference at " + std::to_string(skill.offset) + " names no skill");
            return;
        }
    }
    // A goal may name an id that no object in the save has; the check fails only when the id
    // belongs to something other than a unit member.
    for (const unsigned id : m_goalIds) {
        const auto found = m_objectTypes.find(static_cast<int>(id));
        if (found != m_objectTypes.end() && found->second != CGameObject::TypeUnitMember) {
            Fail("a goal names an object that is no unit");
            return;
        }
    }
}

} // namespace Korvath::Game
