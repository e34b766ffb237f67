#include "game/missions/SUnitAvailability.h"

#include "engine/xml/XmlValue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Korvath::Game {

SUnitAvailability SUnitAvailability::Parse(const char* text)
{
    SUnitAvailability availability;
    // An empty text reads as the single form too: never.
    if (std::strlen(text) <= 1) {
        availability.firstMission = XmlTextToInt(text);
        return availability;
    }
    const std::string list(text);
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        availability.missions.push_back(XmlTextToInt(list.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
    return availability;
}

bool SUnitAvailability::IsAvailableIn(int mission) const
{
    if (firstMission >= 1 && mission >= firstMission) {
        return true;
    }
    for (const int entry : missions) {
        if (std::abs(entry) == mission) {
            return entry >= 0;
        }
    }
    return false;
}

bool SUnitAvailability::IsNewIn(int mission) const
{
    if (firstMission != -1) {
        return mission == firstMission;
    }
    if (missions.empty()) {
        return false;
    }
    if (missions.front() >= 1) {
        return mission == missions.front();
    }
    // A list that opens with a ban or a 0: new where it is first offered,
    // the lowest mission a positive entry makes available.
    int first = 0;
    for (const int entry : missions) {
        if (entry >= 1 && IsAvailableIn(entry) && (first == 0 || entry < first)) {
            first = entry;
        }
    }
    return first != 0 && mission == first;
}

} // namespace Korvath::Game
