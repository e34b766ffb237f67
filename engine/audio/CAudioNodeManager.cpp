/*
 * Plays 3D sounds for scene nodes and moves each with its node until it ends. PlaySound starts a
 * sound at once on the main thread and queues it on any other; Update starts the queued ones,
 * copies node positions to the samples and retires what has finished. Retired entries go to a free
 * list for reuse, while m_entries owns them through unique_ptr, so their addresses hold when the
 * vector grows.
 */
#include "engine/audio/CAudioNodeManager.h"

#include "engine/audio/CAudioManager.h"
#include "engine/audio/CAudioNode.h"
#include "engine/audio/CSampleManager.h"
#include "engine/audio/ISampleProcessor.h"

#include <algorithm>
#include <atomic>

namespace AudioHelper {

namespace {

constexpr float ReferenceDistance = 1000.0f;
constexpr float MaxDistance = 2500.0f;

// The one manager; the atomic copy lets other threads' nodes find it.
std::unique_ptr<CAudioNodeManager> g_owner;
std::atomic<CAudioNodeManager*> g_manager{nullptr};

} // namespace

CAudioNodeManager::CAudioNodeManager(Audio::CAudioManager& audio)
    : m_audio(audio)
    , m_mainThread(std::this_thread::get_id())
{}

CAudioNodeManager::~CAudioNodeManager()
{
    // Samples are released through the audio manager, which therefore has to outlive this object.
    const auto audioLock = m_audio.Lock();
    for (const SNodeSample* entry : m_playing) {
        m_audio.ReleaseSample(entry->sample);
    }
}

void CAudioNodeManager::SetProcessor(ISampleProcessor* processor)
{
    m_processor = processor;
}

void CAudioNodeManager::PlaySound(CAudioNode& node, const std::string& path, bool loop)
{
    const auto audioLock = m_audio.Lock();
    // The main thread is the one that constructed the manager. A queued request holds only the
    // node's address, and OnNodeDestroyed removes it if the node dies before the next Update.
    if (std::this_thread::get_id() != m_mainThread) {
        m_requests.push_back({&node, path, loop});
        return;
    }
    PlayNow(node, path, loop);
}

void CAudioNodeManager::PlayNow(CAudioNode& node, const std::string& path, bool loop)
{
    // An inaudible one-shot is dropped for good. A loop starts regardless, since nothing here
    // would start it later when it became audible.
    if (!loop && m_processor != nullptr && !m_processor->IsAudible(&node)) {
        return;
    }
    Audio::CSample3D sample;
    m_audio.Create3DSample(sample, path);
    Audio::CSampleManager* samples = m_audio.GetSampleManager();
    samples->SetSampleReferenceDistance(sample, ReferenceDistance);
    samples->SetSampleMaxDistance(sample, MaxDistance);
    samples->PlaySample(sample, loop);
    AddEntry(sample, &node);
}

void CAudioNodeManager::AddEntry(const Audio::CSample3D& sample, CAudioNode* node)
{
    SNodeSample* entry = nullptr;
    if (!m_free.empty()) {
        entry = m_free.back();
        m_free.pop_back();
    } else {
        m_entries.push_back(std::make_unique<SNodeSample>());
        entry = m_entries.back().get();
    }
    // A reused entry still carries values from its last sound, so these are set on both paths.
    entry->sample = sample;
    entry->node = node;
    entry->releaseWhenFinished = true;
    entry->channel = m_audio.GetChannelOfSample(sample);
    m_playing.push_back(entry);
}

void CAudioNodeManager::Retire(size_t index)
{
    SNodeSample* entry = m_playing[index];
    m_audio.ReleaseSample(entry->sample);
    entry->node = nullptr;
    m_free.push_back(entry);
    // The last entry fills the gap: retiring index 0 of A, B, C leaves C, B. If index is the last,
    // this assigns the entry to itself.
    m_playing[index] = m_playing.back();
    m_playing.pop_back();
}

void CAudioNodeManager::PlayRequested()
{
    std::vector<SRequest> requests;
    // The swap empties m_requests, so each request is played once.
    requests.swap(m_requests);
    for (const SRequest& request : requests) {
        PlayNow(*request.node, request.path, request.loop);
    }
}

void CAudioNodeManager::Update()
{
    const auto audioLock = m_audio.Lock();
    PlayRequested();
    Audio::CSampleManager* samples = m_audio.GetSampleManager();
    for (size_t i = 0; i < m_playing.size();) {
        SNodeSample* entry = m_playing[i];
        // A null node marks a one-shot that outlived its node; it keeps its last position.
        if (entry->node != nullptr) {
            samples->SetSamplePosition(entry->sample, entry->node->GetWorldTransform()->translation);
        }
        if (m_processor != nullptr) {
            m_processor->ProcessSample(entry);
        }
        // A sample the back end no longer knows also counts as over, or its entry would stay in
        // m_playing.
        const bool over = samples->IsSampleFinished(entry->sample) || !samples->SampleExists(entry->sample);
        if (entry->releaseWhenFinished && over) {
            Retire(i); // the last entry moved here: look at this place again
        } else {
            ++i;
        }
    }
}

void CAudioNodeManager::StopAll()
{
    const auto audioLock = m_audio.Lock();
    m_requests.clear();
    while (!m_playing.empty()) {
        m_audio.GetSampleManager()->StopSample(m_playing.back()->sample);
        // Retiring the last index moves no other entry, and each pass shortens the list by one.
        Retire(m_playing.size() - 1);
    }
}

void CAudioNodeManager::OnNodeDestroyed(const CAudioNode& node)
{
    const auto audioLock = m_audio.Lock();
    // Otherwise PlayRequested would later dereference a destroyed node.
    std::erase_if(m_requests, [&](const SRequest& request) { return request.node == &node; });
    Audio::CSampleManager* samples = m_audio.GetSampleManager();
    for (size_t i = 0; i < m_playing.size();) {
        SNodeSample* entry = m_playing[i];
        if (entry->node != &node) {
            ++i;
        } else if (samples->IsSampleLooping(entry->sample)) {
            // A loop does not end by itself, so Update would never find it finished.
            samples->StopSample(entry->sample);
            Retire(i);
        } else {
            // A one-shot plays to its end where the node was.
            entry->node = nullptr;
            entry->releaseWhenFinished = true;
            ++i;
        }
    }
}

void CreateAudioNodeManager(Audio::CAudioManager& audio)
{
    // The old manager releases its samples before a new one is built.
    DestroyAudioNodeManager();
    g_owner = std::make_unique<CAudioNodeManager>(audio);
    g_manager.store(g_owner.get());
}

CAudioNodeManager* GetAudioNodeManager()
{
    return g_manager.load();
}

void DestroyAudioNodeManager()
{
    // Cleared before the manager is destroyed, so that a thread asking during the teardown gets
    // null.
    g_manager.store(nullptr);
    g_owner.reset();
}

} // namespace AudioHelper
