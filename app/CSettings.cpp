/*
 * Holds the settings record and moves it to and from its fixed 30-byte form. Load reads the file
 * and passes the bytes to Decode; Save passes the result of Encode through a staging file that
 * replaces the real one. Encode and Decode must agree on the order and offsets of the fields,
 * because the bytes carry no names or version. Load takes values as they are, so ClampLoaded has
 * to follow before they are relied on.
 */
#include "app/CSettings.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/filesystem/IFileResolver.h"
#include "engine/os/DurableFiles.h"
#include "engine/os/Files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr float DefaultMusicVolume = 0.42f;
constexpr float DefaultEffectsVolume = 0.28f;
constexpr float DefaultSpeechVolume = 1.0f;

// Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void PutUint32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// Starts at the highest byte and shifts down to the lowest. It checks no bounds: offset + 4 must
// lie within bytes, which Decode ensures by testing the size first.
uint32_t GetUint32(std::string_view bytes, std::size_t offset)
{
    uint32_t value = 0;
    for (int index = 3; index >= 0; --index) {
        // Without the cast to uint8_t, a byte of 0x80 or more could be sign-extended where char is
        // signed and overwrite the higher bits.
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + static_cast<std::size_t>(index)]);
    }
    return value;
}

float GetFloat(std::string_view bytes, std::size_t offset)
{
    return std::bit_cast<float>(GetUint32(bytes, offset));
}

int GetInt(std::string_view bytes, std::size_t offset)
{
    return std::bit_cast<int32_t>(GetUint32(bytes, offset));
}

float UsableVolume(float volume, float fallback)
{
    // NaN fails both comparisons and so takes the fallback; std::clamp would let it through.
    return (volume >= 0.0f && volume <= 1.0f) ? volume : fallback;
}

// Beside the settings file, hidden, so a listing of the folder never shows it.
std::string StagingPath(const std::string& path)
{
    // "conf/settings.dvm" becomes "conf/.settings.dvm.writing". Staying in the same folder keeps
    // the later rename within one file system.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".writing";
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash is kept, so a file directly under the root gives "/" and not an empty name.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

CSettings::CSettings(std::string filePath)
    : path(std::move(filePath))
{}

CSettings::ELoadResult CSettings::Load()
{
    if (!Os::PathExists(path)) {
        return ELoadResult::Missing;
    }
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(path.c_str(), FileSystem::OpenBinaryRead);
    // One byte more than the file may hold tells a long file from a good one.
    std::array<char, FileSize + 1> buffer{};
    std::size_t count = 0;
    // This is noted before the read, because asking for 31 bytes of a good 30-byte file sets the
    // fail bit as well. After the read only gcount tells what came in.
    const bool opened = !stream->fail();
    if (opened) {
        stream->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        count = static_cast<std::size_t>(stream->gcount());
    }
    files.CloseFile(stream);
    if (!opened) {
        return ELoadResult::Unreadable;
    }
    return Decode(std::string_view(buffer.data(), count)) ? ELoadResult::Loaded : ELoadResult::WrongSize;
}

bool CSettings::Save() const
{
    const std::string staged = StagingPath(path);
    const std::string bytes = Encode();
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(staged.c_str(), FileSystem::OpenBinaryWrite);
    stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out write errors that would otherwise stay hidden in the
    // stream's buffer.
    stream->flush();
    const bool written = !stream->fail();
    files.CloseFile(stream);
    // The order matters: the contents reach the disk before the rename, or a crash could leave the
    // real name on an incomplete file. Any failure removes the staged file and leaves the old
    // settings alone.
    if (!written || !Os::SyncFile(staged) || !Os::RenameFile(staged, path)) {
        Os::DeleteFile(staged);
        return false;
    }
    // This makes the rename itself last through a crash. The new file is already in place, so a
    // failure here does not turn the save into a failed one.
    static_cast<void>(Os::SyncFolder(FolderOf(path)));
    return true;
}

std::string CSettings::Encode() const
{
    std::string out;
    out.reserve(FileSize);
    // Seven fields of 4 bytes and two flags of 1 make the 30. Effects volume comes first and
    // height stands before width, unlike the order in the class; Decode reads at the same offsets.
    PutUint32(out, std::bit_cast<uint32_t>(effectsVolume));
    PutUint32(out, std::bit_cast<uint32_t>(speechVolume));
    PutUint32(out, std::bit_cast<uint32_t>(musicVolume));
    PutUint32(out, static_cast<uint32_t>(height));
    PutUint32(out, static_cast<uint32_t>(width));
    PutUint32(out, static_cast<uint32_t>(campaignProgress));
    PutUint32(out, static_cast<uint32_t>(tutorialProgress));
    out.push_back(trackEnemy ? 1 : 0);
    out.push_back(showMissionTargets ? 1 : 0);
    return out;
}

bool CSettings::Decode(std::string_view bytes)
{
    // Testing the size before the first assignment keeps the record whole on a refusal and every
    // offset below in range.
    if (bytes.size() != FileSize) {
        return false;
    }
    effectsVolume = GetFloat(bytes, 0);
    speechVolume = GetFloat(bytes, 4);
    musicVolume = GetFloat(bytes, 8);
    height = GetInt(bytes, 12);
    width = GetInt(bytes, 16);
    campaignProgress = GetInt(bytes, 20);
    tutorialProgress = GetInt(bytes, 24);
    trackEnemy = bytes[28] != 0;
    showMissionTargets = bytes[29] != 0;
    return true;
}

// Width, height and path are left as they are, so the display size has to come from elsewhere.
void CSettings::MakeDefaults()
{
    musicVolume = DefaultMusicVolume;
    effectsVolume = DefaultEffectsVolume;
    speechVolume = DefaultSpeechVolume;
    campaignProgress = 1;
    tutorialProgress = 1;
    trackEnemy = true;
    showMissionTargets = true;
}

void CSettings::ClampLoaded(int campaignMissions)
{
    musicVolume = UsableVolume(musicVolume, DefaultMusicVolume);
    effectsVolume = UsableVolume(effectsVolume, DefaultEffectsVolume);
    speechVolume = UsableVolume(speechVolume, DefaultSpeechVolume);
    // The inner max keeps the upper bound at 1 or more; with 0 missions std::clamp would get a
    // range whose end lies before its start, which is undefined.
    campaignProgress = std::clamp(campaignProgress, 1, std::max(1, campaignMissions));
    tutorialProgress = std::clamp(tutorialProgress, 1, TutorialMissionCount);
}
