// The binary archive of save games: one object, one file, one direction.
// Each serializer is written once for both directions: a writing archive
// stores the value, a reading one fills it. References between game objects
// are stored as ids and filled only by Close, once every object of the save
// exists. Everything read is checked; a damaged file sets Failed() and reads
// as zeros from there on, never past its end.
#pragma once

#include "engine/archive/CArchiveFile.h"
#include "engine/archive/CArchiveFixUps.h"
#include "engine/archive/IArchiveWorld.h"

#include <cstdint>
#include <string>
#include <vector>

struct CTransform;

class CArchive {
public:
    // The only format this reader accepts.
    static constexpr unsigned Version = 1;

    // Reading. Failed() when the file cannot be opened or its header is not
    // that of an archive of this version.
    CArchive(const char* path, IArchiveWorld& world);
    // Reading the bytes of a file already in memory; they must outlive the
    // archive.
    CArchive(const std::vector<std::uint8_t>& bytes, IArchiveWorld& world);
    // Writing, untyped, with the version given. Nothing replaces an existing
    // file at the path before Close succeeds.
    CArchive(const char* path, unsigned version, IArchiveWorld& world);
    // Closes when Close was not called.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsWriting() const { return m_writing; }
    // True once anything went wrong: the file, the header, a read past the
    // end, a length or count longer than the file, a failed write.
    bool Failed() const { return m_file.Failed(); }

    // Reading: fills every deferred reference (all of them null when the file
    // was damaged). Writing: the new file replaces the old one only when every
    // byte was written. Returns !Failed().
    [[nodiscard]] bool Close();

    void SerializeBool(bool& value);
    void SerializeInt(int& value);
    void SerializeUInt(unsigned& value);
    void SerializeFloat(float& value);
    void SerializeTransform(CTransform& value);
    void SerializeString(std::string& value);
    void SerializeUIntList(std::vector<unsigned>& values);
    // Raw bytes, never tagged.
    void SerializeBytes(void* data, unsigned size);

    // Writes the object's id (-1 for null) or reads one; returns that id.
    int SerializeObjectId(const Korvath::Game::CGameObject* object);
    // Resolved at once: players and tiles exist before anything refers to
    // them. A tile stored as -1/-1 leaves the pointer as it was.
    void SerializePlayer(Korvath::Game::CPlayer*& player);
    void SerializeTile(Korvath::Game::CGridTile*& tile);

    // Deferred: a reading archive fills these pointers in Close, so each one
    // must stay where it is until then.
    void SerializeCommanderRef(Korvath::Game::CUnitCommander*& stack);
    void SerializeMemberRef(Korvath::Game::CUnitMember*& member);
    void SerializeBridgeRef(Korvath::Game::CBridge*& bridge);
    void SerializeContainerRef(Korvath::Game::CContainer*& container);
    void SerializeSkillRef(Korvath::Game::CSpecialSkill*& skill);

    // A count, then each reference. Reading sizes the list with nulls and
    // fills its entries in Close, so the list must keep its size and place
    // until then.
    void SerializeCommanderRefList(std::vector<Korvath::Game::CUnitCommander*>& stacks);
    void SerializeMemberRefList(std::vector<Korvath::Game::CUnitMember*>& members);
    void SerializeSkillRefList(std::vector<Korvath::Game::CSpecialSkill*>& skills);

private:
    void ReadHeader();
    void WriteHeader(unsigned version);

    void Tag(uint32_t tag);
    void Word(uint32_t& value);
    void Byte(uint8_t& value);
    void Value(uint32_t& value, uint32_t tag);
    int SerializeId(int id);
    // The stored size of one tag (0 when untyped) and of one tagged word.
    uint64_t TagBytes() const;
    uint64_t ValueBytes() const;
    // Reading: false (and Failed) when count items of this size cannot fit
    // in what is left of the file.
    bool Fits(uint64_t count, uint64_t itemBytes);

    template <class T>
    void ObjectRef(T*& object, int (IArchiveWorld::*idOf)(const T&) const, void (CArchiveFixUps::*defer)(int, T**));
    template <class T>
    void RefList(std::vector<T*>& list, void (CArchive::*element)(T*&), uint64_t elementBytes);

    IArchiveWorld& m_world;
    CArchiveFile m_file;
    CArchiveFixUps m_fixUps; // reading only
    bool m_writing;
    bool m_typed = false; // every value preceded by its tag; only read, never written
};
