// The parts outside the game world that it calls: GUI, end-turn command,
// sounds, the campaign and the objects of a level. Not owned; a null entry
// means the silent stand-in.
#pragma once

namespace Korvath::Game {

class ICampaignFactory;
class ILevelObjectFactory;
class ITurnCommand;
class IWorldSounds;
class IWorldUi;

struct SWorldServices {
    IWorldUi* ui = nullptr;
    ITurnCommand* turnCommand = nullptr; // null: ends the turn directly
    IWorldSounds* sounds = nullptr;
    ICampaignFactory* campaigns = nullptr;       // null: no campaign
    ILevelObjectFactory* levelObjects = nullptr; // null: levels place no objects
};

} // namespace Korvath::Game
