// Owns every volume channel. Channels made since the last commit become
// findable by name at once and are committed into the name map at Commit.
#pragma once

#include "engine/audio/CAudioChannel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Audio {

class CSampleManager;

class CAudioChannelTree {
public:
    explicit CAudioChannelTree(CSampleManager& sampleManager);
    CAudioChannelTree(const CAudioChannelTree&) = delete;
    CAudioChannelTree& operator=(const CAudioChannelTree&) = delete;

    CAudioChannel* CreateChannel(const std::string& name);
    // The committed channel of the name, else the first one made since the
    // last commit, else null.
    CAudioChannel* FindChannel(const std::string& name) const;
    // Audio thread: every committed channel's fade, then its gains.
    void Update(uint32_t now);
    // A later channel of a name already committed takes over the name; the
    // earlier one lives on (its children still point at it) but is no longer
    // updated.
    void Commit();

private:
    CSampleManager& m_sampleManager;
    std::vector<std::unique_ptr<CAudioChannel>> m_channels; // every channel made
    std::vector<CAudioChannel*> m_created;                  // since the last commit
    std::map<std::string, CAudioChannel*> m_committed;
};

} // namespace Audio
