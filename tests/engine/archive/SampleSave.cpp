#include "tests/engine/archive/SampleSave.h"

#include "engine/archive/CArchive.h"
#include "tests/engine/archive/CSaveBytes.h"

#include <gtest/gtest.h>

namespace Support {

void PopulateSampleWorld(CFakeArchiveWorld& world)
{
    world.AddCommander(5);
    world.AddCommander(6);
    world.AddMember(7, true, 2);
    world.AddMember(8, false, 0);
    world.AddBridge(9);
}

SSampleValues MakeSampleValues(CFakeArchiveWorld& world)
{
    Korvath::Game::CUnitMember* carrier = world.FindMember(7);
    SSampleValues values;
    values.on = true;
    values.number = -5;
    values.count = 4000000000u;
    values.ratio = -0.375f;
    values.name = "Pz\xE4 IV"; // bytes above 127 pass unchanged
    values.ids = {3, 0xFFFFFFFFu};
    values.object = world.FindCommander(5);
    values.objectId = 5;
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
    values.player = world.Player(1);
    values.tile = world.Tile(3, 2);
    values.skill = carrier->skills[1].get();
    values.stack = world.FindCommander(6);
    values.member = world.FindMember(8);
    values.bridge = world.FindBridge(9);
    values.hold = carrier->hold.get();
    values.members = {carrier, world.FindMember(8)};
    values.skills = {carrier->skills[0].get(), carrier->skills[1].get()};
    values.stacks = {world.FindCommander(5), world.FindCommander(6)};
    values.raw[0] = 0xAB;
    values.raw[1] = 0xCD;
    return values;
}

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
    archive.SerializeBytes(values.raw, sizeof values.raw);
}

std::string SampleBytes(bool typed)
{
    CSaveBytes save(typed);
    save.Tag(0).Byte(1).Tag(0).Byte(0);
    save.Value(8, 0xFFFFFFFB).Value(3, 4000000000u).Tag(5).Float(-0.375f);
    const std::string name = "Pz\xE4 IV";
    save.Value(10, 0).Value(10, static_cast<uint32_t>(name.size())).Text(name);
    save.Value(3, 0).Value(3, 2).Value(3, 3).Value(3, 0xFFFFFFFF);
    save.Value(11, 5);
    save.Tag(15);
    for (int i = 0; i < 16; ++i) {
        save.Float(0.5f * static_cast<float>(i));
    }
    for (int i = 0; i < 9; ++i) {
        save.Float(100.0f + static_cast<float>(i));
    }
    save.Float(1.0f).Float(-2.0f).Float(3.5f).Float(2.5f).Byte(0).Byte(1).Byte(0).Byte(0);
    save.Value(12, 0xFFFFFFFF).Value(12, 1);
    save.Tag(13).Word(2).Word(3);
    save.Tag(16).Value(3, 0xFFFFFFFF).Value(3, 0xFFFFFFFF);
    save.Tag(16).Value(3, 7).Value(3, 1);
    save.Value(11, 6).Value(11, 8).Value(11, 9).Value(11, 7);
    save.Value(3, 2).Value(11, 7).Value(11, 8);
    save.Value(3, 2).Tag(16).Value(3, 7).Value(3, 0).Tag(16).Value(3, 7).Value(3, 1);
    save.Value(3, 2).Value(11, 5).Value(11, 6);
    save.Value(3, 0);
    save.Byte(0xAB).Byte(0xCD).Byte(0);
    return save.Bytes();
}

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
