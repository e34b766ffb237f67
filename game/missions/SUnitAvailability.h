// Which missions a party may have one unit prototype in, as one
// availability_units/unit@available text of campaigns.xml gives it.
#pragma once

#include <vector>

namespace Korvath::Game {

struct SUnitAvailability {
    // From this mission on; -1 when the list form is used.
    int firstMission = -1;
    // +m available in mission m, -m not; the first entry of m decides.
    std::vector<int> missions;

    // One character is a single mission number ("0": never); any longer
    // text is a comma list, so "10" means mission 10 only.
    static SUnitAvailability Parse(const char* text);

    // m is a 1-based mission number, 0 for a mission outside the campaign.
    bool IsAvailableIn(int mission) const;
    // Whether the unit is first offered in that mission.
    bool IsNewIn(int mission) const;
};

} // namespace Korvath::Game
