/*
 * Builds one set of sample values and the bytes they must become, so the archive can be checked in
 * both directions. PopulateSampleWorld places the objects first, then MakeSampleValues points the
 * values at them and SampleBytes writes the expected save by hand from their ids. SerializeSample
 * passes the fields through the archive in the same order as SampleBytes, and ExpectSampleValues
 * compares the result of a read. A field added to the sample has to be added in each of these
 * steps, at the same place in the order.
 */
#include "tests/engine/archive/SampleSave.h"

#include "engine/archive/CArchive.h"
#include "game/missions/CBridge.h"
#include "game/units/CContainer.h"
#include "game/units/CSpecialSkill.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "tests/engine/archive/CSaveBytes.h"

#include <gtest/gtest.h>

namespace Support {

// The front member of each stack is taken, so both placed units need at least one. The returned
// pointers belong to the world, which must outlive them.
SSampleObjects PopulateSampleWorld(CSkillTestWorld& world)
{
    SSampleObjects objects;
    objects.firstStack = world.Place("tank", world.human(), 1, 1);
    objects.secondStack = world.Place("bunker", world.human(), 2, 2);
    objects.member = objects.firstStack->GetMembers().front();
    objects.carrier = objects.secondStack->GetMembers().front();
    objects.bridge = world.AddBridge(4, 4);
    return objects;
}

// The carrier must have at least two skills and a container. Fields not set here, such as off,
// empty, noIds, nobody, noSkill and noStacks, keep their defaults on purpose of the sample: they
// cover false, empty and null.
SSampleValues MakeSampleValues(CSkillTestWorld& world, const SSampleObjects& objects)
{
    const auto& skills = objects.carrier->GetSkills();
    SSampleValues values;
    values.on = true;
    // Negative, so the sign has to survive: the stored word is 0xFFFFFFFB.
    values.number = -5;
    // Above the largest signed 32-bit value, so a detour through int would show.
    values.count = 4000000000u;
    // A fraction that binary floats hold exactly, like the transform's numbers below, so the
    // comparison can ask for equality.
    values.ratio = -0.375f;
    values.name = "Pz\xE4 IV"; // bytes above 127 pass unchanged
    values.ids = {3, 0xFFFFFFFFu};
    values.object = objects.firstStack;
    values.objectId = objects.firstStack->GetId();
    for (int i = 0; i < 16; ++i) {
        values.transform.matrix[i] = 0.5f * static_cast<float>(i);
    }
    for (int i = 0; i < 9; ++i) {
        values.transform.rotation[i] = 100.0f + static_cast<float>(i);
    }
    values.transform.translation = {1.0f, -2.0f, 3.5f};
    values.transform.scale = 2.5f;
    values.transform.identity = false;
    values.transform.matrixChanged = true;
    values.player = world.enemy();
    // Two different coordinates, so a swap of column and row would give another tile.
    values.tile = world.Tile(3, 2);
    values.skill = skills[1].get();
    values.stack = objects.secondStack;
    values.member = objects.member;
    values.bridge = objects.bridge;
    values.hold = objects.carrier->GetContainer();
    // The carrier comes before the tank's member here, the reverse of the order in stacks, so list
    // order is tested too.
    values.members = {objects.carrier, objects.member};
    values.skills = {skills[0].get(), skills[1].get()};
    values.stacks = {objects.firstStack, objects.secondStack};
    values.raw[0] = 0xAB;
    values.raw[1] = 0xCD;
    return values;
}

// The order of the calls is the format: moving one changes the layout and breaks the match with
// SampleBytes.
void SerializeSample(CArchive& archive, SSampleValues& values)
{
    archive.SerializeBool(values.on);
    archive.SerializeBool(values.off);
    archive.SerializeInt(values.number);
    archive.SerializeUInt(values.count);
    archive.SerializeFloat(values.ratio);
    archive.SerializeString(values.empty);
    archive.SerializeString(values.name);
    archive.SerializeUIntList(values.noIds);
    archive.SerializeUIntList(values.ids);
    // The returned id is kept because a read yields a number here, not an object pointer.
    values.objectId = archive.SerializeObjectId(values.object);
    archive.SerializeTransform(values.transform);
    archive.SerializePlayer(values.nobody);
    archive.SerializePlayer(values.player);
    archive.SerializeTile(values.tile);
    archive.SerializeSkillRef(values.noSkill);
    archive.SerializeSkillRef(values.skill);
    archive.SerializeCommanderRef(values.stack);
    archive.SerializeMemberRef(values.member);
    archive.SerializeBridgeRef(values.bridge);
    archive.SerializeContainerRef(values.hold);
    archive.SerializeMemberRefList(values.members);
    archive.SerializeSkillRefList(values.skills);
    archive.SerializeCommanderRefList(values.stacks);
    archive.SerializeCommanderRefList(values.noStacks);
    // raw is an array member, so sizeof gives its 3 bytes; with a pointer it would give the
    // pointer's size.
    archive.SerializeBytes(values.raw, sizeof values.raw);
}

// Tag and Value write their tag just when typed is true, so one sequence describes both forms. The
// CSaveBytes constructor has already written a 16-byte header when the first value follows.
std::string SampleBytes(bool typed, const SSampleObjects& objects)
{
    // Needs the full class definitions included above, since each derived pointer converts to its
    // base here.
    const auto id = [](const Korvath::Game::CGameObject* object) { return static_cast<uint32_t>(object->GetId()); };
    const uint32_t first = id(objects.firstStack);
    const uint32_t second = id(objects.secondStack);
    const uint32_t carrier = id(objects.carrier);
    const uint32_t member = id(objects.member);
    CSaveBytes save(typed);
    save.Tag(0).Byte(1).Tag(0).Byte(0);
    save.Value(8, 0xFFFFFFFB).Value(3, 4000000000u).Tag(5).Float(-0.375f);
    const std::string name = "Pz\xE4 IV";
    // A string is its length and then its characters, with no terminator: 0 alone for the empty
    // one, 6 and six bytes for the name.
    save.Value(10, 0).Value(10, static_cast<uint32_t>(name.size())).Text(name);
    // A list is its count and then its elements, each with its own tag.
    save.Value(3, 0).Value(3, 2).Value(3, 3).Value(3, 0xFFFFFFFF);
    save.Value(11, first);
    // One tag covers the whole transform; its floats follow untagged.
    save.Tag(15);
    for (int i = 0; i < 16; ++i) {
        save.Float(0.5f * static_cast<float>(i));
    }
    for (int i = 0; i < 9; ++i) {
        save.Float(100.0f + static_cast<float>(i));
    }
    // 29 floats make 116 bytes, and the two flags with two zero bytes bring the block to 120.
    save.Float(1.0f).Float(-2.0f).Float(3.5f).Float(2.5f).Byte(0).Byte(1).Byte(0).Byte(0);
    save.Value(12, 0xFFFFFFFF).Value(12, 1);
    // The second argument of Tile(3, 2) is stored first.
    save.Tag(13).Word(2).Word(3);
    // A null skill still takes both words, owner and index, each 0xFFFFFFFF, so its size matches
    // that of a real one.
    save.Tag(16).Value(3, 0xFFFFFFFF).Value(3, 0xFFFFFFFF);
    save.Tag(16).Value(3, carrier).Value(3, 1);
    // The hold is stored as the id of the member that carries it.
    save.Value(11, second).Value(11, member).Value(11, id(objects.bridge)).Value(11, carrier);
    save.Value(3, 2).Value(11, carrier).Value(11, member);
    save.Value(3, 2).Tag(16).Value(3, carrier).Value(3, 0).Tag(16).Value(3, carrier).Value(3, 1);
    save.Value(3, 2).Value(11, first).Value(11, second);
    save.Value(3, 0);
    // Raw bytes get no tag and no count; the third is the zero that MakeSampleValues leaves in
    // place.
    save.Byte(0xAB).Byte(0xCD).Byte(0);
    return save.Bytes();
}

// References are compared by address, so both sides must refer to the same world. The object
// pointer itself is not compared; objectId stands for it.
void ExpectSampleValues(const SSampleValues& read, const SSampleValues& expected)
{
    EXPECT_EQ(read.on, expected.on);
    EXPECT_EQ(read.off, expected.off);
    EXPECT_EQ(read.number, expected.number);
    EXPECT_EQ(read.count, expected.count);
    EXPECT_EQ(read.ratio, expected.ratio);
    EXPECT_EQ(read.empty, expected.empty);
    EXPECT_EQ(read.name, expected.name);
    EXPECT_EQ(read.noIds, expected.noIds);
    EXPECT_EQ(read.ids, expected.ids);
    EXPECT_EQ(read.objectId, expected.objectId);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(read.transform.matrix[i], expected.transform.matrix[i]) << "matrix " << i;
    }
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(read.transform.rotation[i], expected.transform.rotation[i]) << "rotation " << i;
    }
    EXPECT_EQ(read.transform.translation.x, expected.transform.translation.x);
    EXPECT_EQ(read.transform.translation.y, expected.transform.translation.y);
    EXPECT_EQ(read.transform.translation.z, expected.transform.translation.z);
    EXPECT_EQ(read.transform.scale, expected.transform.scale);
    EXPECT_EQ(read.transform.identity, expected.transform.identity);
    EXPECT_EQ(read.transform.matrixChanged, expected.transform.matrixChanged);
    EXPECT_EQ(read.nobody, expected.nobody);
    EXPECT_EQ(read.player, expected.player);
    EXPECT_EQ(read.tile, expected.tile);
    EXPECT_EQ(read.noSkill, expected.noSkill);
    EXPECT_EQ(read.skill, expected.skill);
    EXPECT_EQ(read.stack, expected.stack);
    EXPECT_EQ(read.member, expected.member);
    EXPECT_EQ(read.bridge, expected.bridge);
    EXPECT_EQ(read.hold, expected.hold);
    EXPECT_EQ(read.members, expected.members);
    EXPECT_EQ(read.skills, expected.skills);
    EXPECT_EQ(read.stacks, expected.stacks);
    EXPECT_EQ(read.noStacks, expected.noStacks);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.raw[i], expected.raw[i]) << "raw " << i;
    }
}

} // namespace Support
