/*
 * Sets up and tears down the process-wide state that view tests draw on: the effect tables, the
 * audio node manager and the unit prototypes. The first two are held by objects that install on
 * construction and remove on destruction, so two of the same kind must not overlap. The recording
 * back end makes no sound; it keeps sample ids in sets and paths in lists, which tests read back.
 * The unit text and the effect text belong together, as the units refer to effects by name.
 */
#include "tests/game/view/ViewTestSupport.h"

#include "engine/audio/CAudioNodeManager.h"
#include "game/view/effects/Effects.h"
#include "tests/support/game/SPrototypeFiles.h"
#include "tests/support/game/TestPrototypes.h"

#include <gtest/gtest.h>

#include <memory>

namespace ViewTest {

// Clears the tables first, so that entries from an earlier load can't mix with this text. The text
// takes a detour through a file because LoadEffects is given a path. A failed load is reported as
// a test failure, but construction goes on.
CLoadedEffects::CLoadedEffects(const std::string& xml)
{
    Korvath::Game::ClearEffects();
    m_folder.WriteFile("effects.xml", xml);
    EXPECT_TRUE(Korvath::Game::LoadEffects(m_folder / "effects.xml"));
}

CLoadedEffects::~CLoadedEffects()
{
    Korvath::Game::ClearEffects();
}

// Assigning a new sample gives the caller the id under which the later calls look it up. The path
// is only recorded, not opened, so a path without a file succeeds too.
int CRecordingSamples::Create2DSample(Audio::CSample2D& sample, const std::string& path)
{
    sample = Audio::CSample2D();
    m_alive.insert(sample.GetId());
    created2D.push_back(path);
    return Audio::ResultOk;
}

int CRecordingSamples::Create3DSample(Audio::CSample3D& sample, const std::string& path)
{
    sample = Audio::CSample3D();
    m_alive.insert(sample.GetId());
    created3D.push_back(path);
    return Audio::ResultOk;
}

// Forgets the id in both sets, so a sample released while playing no longer counts as playing. The
// created lists and plays keep their history.
int CRecordingSamples::ReleaseSample(const Audio::CSample& sample)
{
    m_alive.erase(sample.GetId());
    m_playing.erase(sample.GetId());
    return Audio::ResultOk;
}

bool CRecordingSamples::SampleExists(const Audio::CSample& sample) const
{
    return m_alive.count(sample.GetId()) != 0;
}

// Counts every call, while the set holds an id once: two plays of one sample raise plays by 2 but
// leave one playing entry. The loop flag is ignored, so unlooped samples also play until Finish or
// their release.
int CRecordingSamples::PlaySample(const Audio::CSample& sample, bool)
{
    ++plays;
    m_playing.insert(sample.GetId());
    return Audio::ResultOk;
}

bool CRecordingSamples::IsSamplePlaying(const Audio::CSample& sample) const
{
    return m_playing.count(sample.GetId()) != 0;
}

// m_samples must stay declared before m_manager: members are initialised in that order, and the
// manager's unique_ptr takes over the pointer that m_samples keeps for Samples().
CRecordedAudio::CRecordedAudio()
    : m_samples(new CRecordingSamples())
    , m_manager(std::unique_ptr<Audio::CSampleManager>(m_samples))
{
    AudioHelper::CreateAudioNodeManager(m_manager);
}

CRecordedAudio::~CRecordedAudio()
{
    // Runs before the members are destroyed, so the node manager goes while the audio manager it
    // was created with still exists.
    AudioHelper::DestroyAudioNodeManager();
}

namespace {

// In place of the set's own tank, beside its other units.
const char* const Units = R"(
  <unit name="tank" type="tank" texture="graphics/units/t.png" texture_destroyed="graphics/units/t_wreck.png">
    <hitpoints value="30"/><size value="10"/><range value="3"/><fuel value="10"/>
    <visualrange value="2"/><initiative value="5"/><armortype value="heavy"/>
    <max_stack_size value="12"/><preparation_times attack="0" move="0"/>
    <effects><destroy effect="boom_vehicle"/><damage health="0.6" effect="smoke"/><damage health="0.3" effect="fire"/></effects>
    <weapons><weapon name="gun" ammunition="3" inaccuracymultiplicator="1.0"/></weapons>
  </unit>
  <unit name="soldier" type="tank" texture="graphics/units/s.png">
    <hitpoints value="10"/><size value="10"/><range value="3"/><fuel value="-1"/>
    <visualrange value="2"/><initiative value="5"/><armortype value="heavy"/>
    <max_stack_size value="10"/>
    <effects><destroy effect="boom_small"/></effects>
    <weapons><weapon name="gun" ammunition="3" inaccuracymultiplicator="1.0"/></weapons>
  </unit>
  <unit name="dummy" type="tank" texture="graphics/units/d.png">
    <hitpoints value="0"/><size value="10"/><range value="0"/><fuel value="-1"/>
    <visualrange value="1"/><initiative value="1"/><armortype value="heavy"/>
    <max_stack_size value="3"/>
  </unit>
)";

} // namespace

// The names smoke, fire, boom_vehicle and boom_small are also written in the unit text above, so a
// rename has to be made in both. In boom_vehicle the second animation is delayed by 250 ms within
// the same step.
const char* ViewEffects()
{
    return R"(<effects_definition>
  <animations>
    <animation name="loop" loop_count="-1"><texture file="graphics/effects/loop.png" fps="10" cols="2" rows="1" pivotx="0.5" pivoty="0.5"/></animation>
    <animation name="once" loop_count="0"><texture file="graphics/effects/once.png" fps="25" cols="4" rows="1" pivotx="0.5" pivoty="0.5"/></animation>
  </animations>
  <effects>
    <effect name="SelectUnit"><sequence><step><animation name="loop"/></step></sequence></effect>
    <effect name="ShowAttackbleUnit"><sequence><step><animation name="loop"/></step></sequence></effect>
    <effect name="ShowPossibleSpecialSkillUnit"><sequence><step><animation name="loop"/></step></sequence></effect>
    <effect name="quest_target"><sequence><step><animation name="loop"/></step></sequence></effect>
    <effect name="smoke"><sequence><step><animation name="loop"/></step></sequence></effect>
    <effect name="fire"><sequence><step><animation name="loop"/></step></sequence></effect>
    <effect name="boom_vehicle"><sequence><step><animation name="once"/><animation name="once" delay_in_ms="250"/></step></sequence></effect>
    <effect name="boom_small"><sequence><step><animation name="once"/></step></sequence></effect>
    <effect name="muzzle_two"><sequence><step><animation name="once"/></step></sequence><sequence><step><animation name="once"/></step></sequence></effect>
    <effect name="hit"><sequence><step><animation name="once"/></step></sequence></effect>
    <effect name="explosionBig01"><sequence><step><animation name="once"/></step></sequence></effect>
    <effect name="bridge_work"><sequence><step><animation name="loop"/></step></sequence></effect>
  </effects>
</effects_definition>)";
}

void LoadViewPrototypes()
{
    // A named local, because files.units is set from its c_str() and the characters must still
    // exist when Load runs.
    const std::string units = Support::TestUnitsWith(Units);
    Support::SPrototypeFiles files = Support::TestPrototypes();
    files.units = units.c_str();
    files.Load();
}

} // namespace ViewTest
