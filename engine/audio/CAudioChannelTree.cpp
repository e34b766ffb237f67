/*
 * Owns the channels in one vector and reaches them through name-keyed pointers. A new channel
 * waits in m_created until Commit enters it in the map, which is all that Update walks.
 */
#include "engine/audio/CAudioChannelTree.h"

namespace Audio {

CAudioChannelTree::CAudioChannelTree(CSampleManager& sampleManager)
    : m_sampleManager(sampleManager)
{}

CAudioChannel* CAudioChannelTree::CreateChannel(const std::string& name)
{
    m_channels.push_back(std::make_unique<CAudioChannel>(name, m_sampleManager));
    m_created.push_back(m_channels.back().get());
    return m_channels.back().get();
}

CAudioChannel* CAudioChannelTree::FindChannel(const std::string& name) const
{
    const auto committed = m_committed.find(name);
    if (committed != m_committed.end()) {
        return committed->second;
    }
    for (CAudioChannel* channel : m_created) {
        if (channel->GetName() == name) {
            return channel;
        }
    }
    return nullptr;
}

void CAudioChannelTree::Update(uint32_t now)
{
    // The map runs in name order, so a child can precede its parent. With a single loop, "ambient"
    // would send its gain before its parent "master" had advanced its fade.
    for (auto& [name, channel] : m_committed) {
        channel->AdvanceFade(now);
    }
    for (auto& [name, channel] : m_committed) {
        channel->SendGain();
    }
}

void CAudioChannelTree::Commit()
{
    for (CAudioChannel* channel : m_created) {
        m_committed[channel->GetName()] = channel;
    }
    m_created.clear();
    for (auto& [name, channel] : m_committed) {
        channel->Commit();
    }
}

} // namespace Audio
