/*
 * Turns values and object references into the bytes of a save and back. Each Serialize method
 * takes the same steps in both directions, so the order of calls is itself the format, and a
 * reader must repeat the writer's calls exactly. The bytes pass through m_file, whose failure flag
 * stays set once raised, so callers can run on and check Failed at the end. Players and tiles are
 * looked up while reading; the other references wait in m_fixUps, as ids with pointer addresses,
 * until Close.
 */
#include "engine/archive/CArchive.h"

#include "engine/archive/ArchiveFormat.h"
#include "engine/rendering/math/CTransform.h"

#include <bit>

using namespace ArchiveFormat;

CArchive::CArchive(const char* path, IArchiveWorld& world)
    : m_world(world)
    , m_writing(false)
{
    m_file.OpenForReading(path ? path : "");
    ReadHeader();
}

CArchive::CArchive(const std::vector<std::uint8_t>& bytes, IArchiveWorld& world)
    : m_world(world)
    , m_writing(false)
{
    m_file.OpenForReading(bytes.data(), bytes.size());
    ReadHeader();
}

CArchive::CArchive(const char* path, unsigned version, IArchiveWorld& world)
    : m_world(world)
    , m_writing(true)
{
    m_file.OpenForWriting(path ? path : "");
    WriteHeader(version);
}

CArchive::~CArchive()
{
    // A destructor cannot report failure, so the result is dropped; code that must know whether
    // the save was written calls Close itself.
    static_cast<void>(Close());
}

bool CArchive::Close()
{
    if (!m_writing) {
        // After a failure ids read as 0, not as None, so resolving them would look up object 0
        // where nothing was stored.
        if (m_file.Failed()) {
            m_fixUps.Discard();
        } else {
            m_fixUps.Resolve(m_world);
        }
    }
    return m_file.Close();
}

void CArchive::ReadHeader()
{
    uint32_t first = 0;
    uint32_t second = 0;
    uint32_t version = 0;
    uint8_t typed = 0;
    // Three bytes after the flag round the header up to 16: three words, one flag byte, three of
    // padding.
    uint8_t padding[3] = {};
    Word(first);
    Word(second);
    Word(version);
    Byte(typed);
    m_file.Read(padding, sizeof padding);
    if (first != MagicFirst || second != MagicSecond || version != Version || typed > 1) {
        m_file.Fail();
    }
    m_typed = !m_file.Failed() && typed == 1;
}

void CArchive::WriteHeader(unsigned version)
{
    uint32_t first = MagicFirst;
    uint32_t second = MagicSecond;
    uint32_t stored = version;
    // m_typed stays false in a writing archive, so this flag agrees with Tag, which then writes
    // nothing.
    uint8_t untyped = 0;
    uint8_t padding[3] = {};
    Word(first);
    Word(second);
    Word(stored);
    Byte(untyped);
    m_file.Write(padding, sizeof padding);
}

void CArchive::Tag(uint32_t tag)
{
    // A reader skips the tags; their values decide nothing.
    if (m_typed) {
        Word(tag);
    }
}

void CArchive::Word(uint32_t& value)
{
    // The shifts fix the order as lowest byte first, whatever the machine's own order: 0xBEEFFACE
    // is stored as CE FA EF BE.
    uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    if (m_writing) {
        m_file.Write(bytes, sizeof bytes);
        return;
    }
    m_file.Read(bytes, sizeof bytes);
    value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void CArchive::Byte(uint8_t& value)
{
    if (m_writing) {
        m_file.Write(&value, 1);
    } else {
        m_file.Read(&value, 1);
    }
}

void CArchive::Value(uint32_t& value, uint32_t tag)
{
    Tag(tag);
    Word(value);
}

uint64_t CArchive::TagBytes() const
{
    return m_typed ? 4 : 0;
}

uint64_t CArchive::ValueBytes() const
{
    return TagBytes() + 4;
}

bool CArchive::Fits(uint64_t count, uint64_t itemBytes)
{
    // Guards allocations against damaged counts. Dividing avoids a product that could overflow:
    // with 10 bytes left and items of 4, 10 / 4 = 2, so two fit and a count of 3 fails the
    // archive. itemBytes must not be 0.
    if (count <= m_file.BytesLeft() / itemBytes) {
        return true;
    }
    m_file.Fail();
    return false;
}

void CArchive::SerializeBool(bool& value)
{
    Tag(TagBool);
    uint8_t byte = value ? 1 : 0;
    Byte(byte);
    // Any byte other than 0 reads as true; after a failure the byte is 0, so the value becomes
    // false.
    value = byte != 0;
}

void CArchive::SerializeInt(int& value)
{
    uint32_t word = static_cast<uint32_t>(value);
    Value(word, TagInt);
    value = static_cast<int>(word);
}

void CArchive::SerializeUInt(unsigned& value)
{
    uint32_t word = value;
    Value(word, TagUnsigned);
    value = word;
}

void CArchive::SerializeFloat(float& value)
{
    // The bits are copied, not converted, so a float comes back exactly, negative zero included.
    uint32_t word = std::bit_cast<uint32_t>(value);
    Value(word, TagFloat);
    value = std::bit_cast<float>(word);
}

void CArchive::SerializeTransform(CTransform& value)
{
    // One tag covers the whole transform, so its fields go through Word and Byte directly;
    // SerializeFloat and SerializeBool would expect a tag before each in a typed archive.
    const auto raw = [this](float& field) {
        uint32_t word = std::bit_cast<uint32_t>(field);
        Word(word);
        field = std::bit_cast<float>(word);
    };
    const auto flag = [this](bool& field) {
        uint8_t byte = field ? 1 : 0;
        Byte(byte);
        field = byte != 0;
    };
    Tag(TagTransform);
    for (float& element : value.matrix) {
        raw(element);
    }
    for (float& element : value.rotation) {
        raw(element);
    }
    raw(value.translation.x);
    raw(value.translation.y);
    raw(value.translation.z);
    raw(value.scale);
    flag(value.identity);
    flag(value.matrixChanged);
    // Two bytes follow the two flags, so the transform's data ends on a multiple of four bytes.
    uint8_t padding[2] = {};
    if (m_writing) {
        m_file.Write(padding, sizeof padding);
    } else {
        m_file.Read(padding, sizeof padding);
    }
}

void CArchive::SerializeString(std::string& value)
{
    uint32_t length = static_cast<uint32_t>(value.size());
    Value(length, TagString);
    if (m_writing) {
        m_file.Write(value.data(), length);
        return;
    }
    // The length is checked before memory is taken, as a damaged one could ask for almost 4 GB.
    // When it does not fit, the string ends empty and the read below asks for no bytes.
    value.assign(Fits(length, 1) ? length : 0, '\0');
    m_file.Read(value.data(), value.size());
}

void CArchive::SerializeUIntList(std::vector<unsigned>& values)
{
    unsigned count = static_cast<unsigned>(values.size());
    SerializeUInt(count);
    if (!m_writing) {
        values.assign(Fits(count, ValueBytes()) ? count : 0, 0);
    }
    for (unsigned& value : values) {
        SerializeUInt(value);
    }
}

void CArchive::SerializeBytes(void* data, unsigned size)
{
    if (m_writing) {
        m_file.Write(data, size);
    } else {
        m_file.Read(data, size);
    }
}

int CArchive::SerializeId(int id)
{
    uint32_t word = static_cast<uint32_t>(id);
    Value(word, TagObjectId);
    return static_cast<int>(word);
}

int CArchive::SerializeObjectId(const Korvath::Game::CGameObject* object)
{
    // When reading, the argument is ignored and the -1 is overwritten by the stored id.
    return SerializeId(m_writing && object ? m_world.ObjectId(*object) : -1);
}

void CArchive::SerializePlayer(Korvath::Game::CPlayer*& player)
{
    uint32_t id = m_writing && player ? static_cast<uint32_t>(m_world.PlayerId(*player)) : None;
    Value(id, TagPlayer);
    if (!m_writing) {
        // A failed read leaves id at 0, which does not equal None, so the failure has to be tested
        // separately.
        player = (m_file.Failed() || id == None) ? nullptr : m_world.FindPlayer(static_cast<int>(id));
    }
}

void CArchive::SerializeTile(Korvath::Game::CGridTile*& tile)
{
    const STilePlace place = m_writing && tile ? m_world.TilePlace(*tile) : STilePlace{};
    uint32_t row = static_cast<uint32_t>(place.row);
    uint32_t column = static_cast<uint32_t>(place.column);
    Tag(TagTile);
    Word(row);
    Word(column);
    // Either half being None is enough to leave the pointer alone. A failure leaves it alone too,
    // whereas SerializePlayer sets null.
    if (m_writing || m_file.Failed() || row == None || column == None) {
        return;
    }
    // The file holds the row first, but GetTile takes the column first.
    tile = m_world.GetTile(static_cast<int>(column), static_cast<int>(row));
}

template <class T>
void CArchive::ObjectRef(T*& object, int (IArchiveWorld::*idOf)(const T&) const,
                         void (CArchiveFixUps::*defer)(int, T**))
{
    const int id = SerializeId(m_writing && object ? (m_world.*idOf)(*object) : -1);
    // Every pointer read is registered, even for an id of -1, because its final value is set only
    // in Close.
    if (!m_writing) {
        (m_fixUps.*defer)(id, &object);
    }
}

void CArchive::SerializeCommanderRef(Korvath::Game::CUnitCommander*& stack)
{
    ObjectRef(stack, &IArchiveWorld::CommanderId, &CArchiveFixUps::AddCommander);
}

void CArchive::SerializeMemberRef(Korvath::Game::CUnitMember*& member)
{
    ObjectRef(member, &IArchiveWorld::MemberId, &CArchiveFixUps::AddMember);
}

void CArchive::SerializeBridgeRef(Korvath::Game::CBridge*& bridge)
{
    ObjectRef(bridge, &IArchiveWorld::BridgeId, &CArchiveFixUps::AddBridge);
}

void CArchive::SerializeContainerRef(Korvath::Game::CContainer*& container)
{
    ObjectRef(container, &IArchiveWorld::ContainerOwnerId, &CArchiveFixUps::AddContainer);
}

void CArchive::SerializeSkillRef(Korvath::Game::CSpecialSkill*& skill)
{
    const SSkillPlace place = m_writing && skill ? m_world.SkillPlace(*skill) : SSkillPlace{-1, None};
    unsigned owner = static_cast<unsigned>(place.memberId);
    unsigned index = place.index;
    // This tag stands before the pair, and both numbers carry their own tags as well: 4 + 8 + 8 =
    // 20 bytes when typed, 8 when untyped. The size passed by SerializeSkillRefList must match.
    Tag(TagSkillRef);
    SerializeUInt(owner);
    SerializeUInt(index);
    if (!m_writing) {
        m_fixUps.AddSkill(static_cast<int>(owner), index, &skill);
    }
}

template <class T>
void CArchive::RefList(std::vector<T*>& list, void (CArchive::*element)(T*&), uint64_t elementBytes)
{
    unsigned count = static_cast<unsigned>(list.size());
    SerializeUInt(count);
    if (!m_writing) {
        // The list gets its full size before any entry is read, because the address of each entry
        // is handed to the fix-ups below and growing the list later could move them.
        list.assign(Fits(count, elementBytes) ? count : 0, nullptr);
        // Remembers where the entries lie and how many there are, so a list moved or resized
        // before Close can be told from an intact one. The list is captured by reference and must
        // itself still exist then.
        m_fixUps.AddListCheck(
            [&list, data = list.data(), size = list.size()] { return list.data() == data && list.size() == size; });
    }
    for (T*& entry : list) {
        (this->*element)(entry);
    }
}

void CArchive::SerializeCommanderRefList(std::vector<Korvath::Game::CUnitCommander*>& stacks)
{
    RefList(stacks, &CArchive::SerializeCommanderRef, ValueBytes());
}

void CArchive::SerializeMemberRefList(std::vector<Korvath::Game::CUnitMember*>& members)
{
    RefList(members, &CArchive::SerializeMemberRef, ValueBytes());
}

void CArchive::SerializeSkillRefList(std::vector<Korvath::Game::CSpecialSkill*>& skills)
{
    RefList(skills, &CArchive::SerializeSkillRef, TagBytes() + 2 * ValueBytes());
}
