// The check of a whole save game before anything of it is built: header,
// every count and length against the bytes left, the level and the
// campaign, the players, every prototype name, every object id and
// reference with its kind, and the links between members, stacks and
// containers. The layout is the one the objects' serializers write.
#pragma once

#include "game/missions/save/CSaveCursor.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Korvath::Prototypes {
class CPrototype;
class CPrototypeUnit;
} // namespace Korvath::Prototypes

namespace Korvath::Game {

class CCampaign;
class CGameWorld;

class CSaveGameCheck {
public:
    // The world's players must exist (in their saved order), and the
    // prototypes, skills and campaign file must be loaded or loadable.
    explicit CSaveGameCheck(const CGameWorld& world)
        : m_world(world)
    {}

    // False with GetError() naming the offset and the fault.
    [[nodiscard]] bool Check(std::span<const uint8_t> bytes);
    const std::string& GetError() const { return m_error; }
    // The campaign mission the save is in (valid after a good check).
    int GetMissionNumber() const { return m_missionNumber; }
    // The saved id counter: at least every id of the save.
    int GetIdCounter() const { return m_idCounter; }

private:
    // How a skill's class extends the common part of a skill.
    enum class ESkillExtra {
        None,
        Flag,
        TwoInts,
        RoundsAndBridge,
        Stack,
        Weapon,
        Rounds
    };
    struct SReference {
        int kind; // a game object type
        int id;
        size_t offset;
    };
    struct SSkillReference {
        int memberId;
        unsigned index;
        size_t offset;
    };
    struct SMember {
        int stack = -1;
        bool hasHold = false;
        std::vector<int> cargo;
        int capturer = -1;
        unsigned skills = 0;
    };
    struct SStack {
        int container = -1; // the member whose hold holds it
        std::vector<int> members;
        CSaveCursor::STile tile;
        bool occupant = false;
    };

    bool Fail(const std::string& what);
    void CheckLevelAndCampaign();
    void CheckVisibility();
    void CheckCampaign(const CCampaign& campaign);
    void CheckPlayers();
    void CheckPrototypes();
    // Reads the prototype id before an object; null (and failed) unless it
    // names a prototype of that kind.
    const Prototypes::CPrototype* ObjectPrototype(int kind);
    // The object's own id: above 0 and unique over every object.
    int OwnId(int type);
    int Reference(int kind);
    void SkillReference();
    int PlayerId(bool noneAllowed);
    CSaveCursor::STile Tile(bool noneAllowed);

    void CheckMembers();
    void CheckMember(const Prototypes::CPrototypeUnit& unit);
    void CheckWeapon();
    void CheckSkill(ESkillExtra extra);
    const std::vector<ESkillExtra>& SkillsOf(const Prototypes::CPrototypeUnit& unit);
    void CheckStacks();
    void CheckStack(const Prototypes::CPrototypeUnit& unit);
    void CheckAction();
    void CheckCities();
    void CheckBridges();
    void CheckReferences();
    void CheckLinks();
    void CheckCarriers();

    const CGameWorld& m_world;
    CSaveCursor m_cursor{{}};
    std::string m_error;
    int m_missionNumber = -1;
    int m_idCounter = 0;
    int m_columns = 0; // the grid's, one more than the level file's
    int m_rows = 0;
    std::map<int, const Prototypes::CPrototype*> m_prototypes; // by saved id
    std::map<int, int> m_objectTypes;                          // every id read
    std::map<int, SMember> m_members;
    std::map<int, SStack> m_stacks;
    std::vector<SReference> m_references;
    std::vector<SSkillReference> m_skillReferences;
    std::vector<unsigned> m_goalIds; // member ids the goals name
    std::map<const Prototypes::CPrototypeUnit*, std::vector<ESkillExtra>> m_skillLayouts;
};

} // namespace Korvath::Game
