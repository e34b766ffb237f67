// The presentation a unit stack reaches out to: its view object, the sounds
// of its sound node and the voice table. The defaults show nothing, play
// through the node-sound manager (silent without one) and know no voices.
#pragma once

#include <memory>
#include <string>

namespace AudioHelper {
class CAudioNode;
}

namespace Korvath::Game {

class CUnitCommander;
class IUnitView;

class IUnitServices {
public:
    virtual ~IUnitServices() = default;

    // Called in the stack's constructor, possibly on the game-building
    // worker: no GL or AL calls.
    virtual std::unique_ptr<IUnitView> CreateView(CUnitCommander& stack) = 0;
    // The stack's sound node plays a WAV file.
    virtual void PlaySound(AudioHelper::CAudioNode& soundNode, const std::string& path, bool loop) = 0;
    // A voice file for (party, unit type name, voice name); empty for none.
    virtual std::string GetVoiceSample(int party, const std::string& unitType, const std::string& voice) = 0;
};

// The installed services (never null: silent ones by default). Set before
// the game is built; not owned.
IUnitServices& GetUnitServices();
void SetUnitServices(IUnitServices* services);

} // namespace Korvath::Game
