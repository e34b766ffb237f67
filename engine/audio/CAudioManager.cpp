/*
 * Runs sound from start to shutdown: Init opens the back end, builds the channel tree from an XML
 * file and starts the updater, and Shutdown takes these down again. A new sample is matched to a
 * channel by the folder of its path, and the channel's name is recorded under the sample id so
 * that ReleaseSample can find it. The methods that create, release, fade or commit take one
 * recursive lock, so a caller may already hold it.
 */
#include "engine/audio/CAudioManager.h"

#include "engine/audio/CAudioChannel.h"
#include "engine/audio/CAudioChannelTree.h"
#include "engine/audio/CAudioUpdater.h"
#include "engine/audio/CSampleManager.h"
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/xml/CXmlDocument.h"

namespace Audio {

namespace {
const char* const MasterChannel = "master";
const char* const DefaultChannel = "default";
} // namespace

CAudioManager::CAudioManager(std::unique_ptr<CSampleManager> sampleManager)
    : m_sampleManager(std::move(sampleManager))
{}

CAudioManager::~CAudioManager()
{
    Shutdown();
}

CSampleManager* CAudioManager::GetSampleManager()
{
    return m_sampleManager ? m_sampleManager.get() : &m_silent;
}

bool CAudioManager::Init(const std::string& configPath)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // A repeated Init changes nothing and only reports whether there is a back end. After Shutdown
    // both tree and back end are gone, so a further Init rebuilds the channels but returns false.
    if (m_tree) {
        return m_sampleManager != nullptr;
    }
    if (m_sampleManager && m_sampleManager->Init() != 0) {
        m_sampleManager->Shutdown();
        m_sampleManager.reset();
    }
    // The tree keeps this reference, so it is taken only after a back end that failed to open has
    // been replaced by the silent one.
    m_tree = std::make_unique<CAudioChannelTree>(*GetSampleManager());
    // These two exist whatever the file holds: "master" is the default parent and "default" takes
    // the samples of unmapped folders.
    CAudioChannel* master = m_tree->CreateChannel(MasterChannel);
    m_tree->CreateChannel(DefaultChannel)->SetParent(master);
    ReadChannels(configPath);
    GetSampleManager()->Commit();
    // ReadChannels commits ahead of each channel it reads, so the last one still waits for this
    // commit.
    m_tree->Commit();
    if (!m_sampleManager) {
        return false;
    }
    m_updater = std::make_unique<CAudioUpdater>(m_lock, *m_sampleManager, *m_tree);
    // The result speaks for the back end, not the thread: if the thread does not start, the
    // updater is dropped and Init still returns true.
    if (!m_updater->Start(Threads::CThread::DefaultStackBytes, false)) {
        m_updater.reset();
    }
    return true;
}

void CAudioManager::ReadChannels(const std::string& configPath)
{
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* file = files.OpenFile(configPath.c_str(), FileSystem::OpenBinaryRead);
    CXmlDocument document;
    const bool parsed = document.ParseStream(*file);
    files.CloseFile(file);
    if (!parsed || !document.EnterChild("channel")) {
        return;
    }
    do {
        // Commit first, so that the channels read so far can be parents.
        m_tree->Commit();
        const std::string name = document.GetString("name");
        CAudioChannel* channel = m_tree->CreateChannel(name);
        channel->SetVolume(document.GetFloat("initial_volume"));
        const std::string folder = document.GetStringOrDefault("path", "");
        if (!folder.empty()) {
            m_folderChannels.emplace(folder, name); // the first mapping of a folder stays
        }
        // A parent has to stand earlier in the file. A name not found yields null, which makes the
        // channel a root that "master" no longer scales.
        channel->SetParent(m_tree->FindChannel(document.GetStringOrDefault("parent", MasterChannel)));
    } while (document.NextSibling("channel"));
}

bool CAudioManager::Shutdown()
{
    // The updater was given the lock, the back end and the tree, so it goes before any of them. It
    // is destroyed outside the lock, because a thread waiting for the lock could not finish while
    // this one held it.
    m_updater.reset();
    {
        const std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_tree.reset();
        m_sampleChannels.clear();
    }
    // Reached with no back end when sound is disabled or when the destructor follows an explicit
    // Shutdown; the answer is then false.
    if (!m_sampleManager) {
        return false;
    }
    const int result = m_sampleManager->Shutdown();
    m_sampleManager.reset();
    return result == 0;
}

void CAudioManager::Commit()
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    GetSampleManager()->Commit();
    if (m_tree) {
        m_tree->Commit();
    }
}

// The back end's create call is the argument for created, so it has run before this body, and the
// id read here through the reference is the one it left in the sample.
int CAudioManager::Place(const CSample& sample, const std::string& path, int created)
{
    CAudioChannel* channel = GetChannelForPath(path);
    if (channel != nullptr) {
        m_sampleChannels[sample.GetId()] = channel->GetName();
        channel->AddSample(sample);
    }
    return created;
}

int CAudioManager::Create2DSample(CSample2D& sample, const std::string& path)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Place(sample, path, GetSampleManager()->Create2DSample(sample, path));
}

int CAudioManager::Create3DSample(CSample3D& sample, const std::string& path)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Place(sample, path, GetSampleManager()->Create3DSample(sample, path));
}

int CAudioManager::CreateStreamSample(CSampleStream& sample, const std::string& path)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    return Place(sample, path, GetSampleManager()->CreateStreamSample(sample, path));
}

int CAudioManager::ReleaseSample(const CSample& sample)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    // The channel is looked up before the erase below, since the lookup depends on that record.
    CAudioChannel* channel = GetChannelOfSample(sample);
    if (channel != nullptr) {
        channel->RemoveSample(sample);
    }
    m_sampleChannels.erase(sample.GetId());
    return GetSampleManager()->ReleaseSample(sample);
}

void CAudioManager::SetChannelVolume(const std::string& name, float volume)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    CAudioChannel* channel = m_tree ? m_tree->FindChannel(name) : nullptr;
    if (channel != nullptr) {
        channel->SetVolume(volume);
    }
}

void CAudioManager::FadeChannel(const std::string& name, float volume, uint32_t milliseconds)
{
    const std::lock_guard<std::recursive_mutex> guard(m_lock);
    CAudioChannel* channel = m_tree ? m_tree->FindChannel(name) : nullptr;
    if (channel != nullptr) {
        channel->FadeTo(volume, milliseconds);
    }
}

CAudioChannel* CAudioManager::GetChannelForPath(const std::string& path) const
{
    if (!m_tree) {
        return nullptr;
    }
    // For "sounds/units/tank/fire.wav" the search starts at "sounds/units/tank" and, if that is
    // unmapped, cuts it to "sounds/units" and then "sounds". A path without a slash is looked up
    // whole, because rfind gives npos and substr then keeps everything.
    std::string folder = path.substr(0, path.rfind('/'));
    for (;;) {
        const auto mapped = m_folderChannels.find(folder);
        if (mapped != m_folderChannels.end()) {
            // A mapping to a channel nobody defined falls back to "default".
            CAudioChannel* channel = m_tree->FindChannel(mapped->second);
            return channel != nullptr ? channel : m_tree->FindChannel(DefaultChannel);
        }
        const size_t slash = folder.rfind('/');
        if (slash == std::string::npos) {
            return m_tree->FindChannel(DefaultChannel);
        }
        folder.erase(slash);
    }
}

CAudioChannel* CAudioManager::GetChannelOfSample(const CSample& sample) const
{
    const auto recorded = m_sampleChannels.find(sample.GetId());
    if (recorded == m_sampleChannels.end() || !m_tree) {
        return nullptr;
    }
    return m_tree->FindChannel(recorded->second);
}

} // namespace Audio
