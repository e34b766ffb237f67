/*
 * Crosses three fixed tables, parties, unit types and feedback kinds, into one flat list of voice
 * files to speak. A row added to a table yields new files with no change to the loops. With 2
 * parties, 9 unit types and 12 kinds, 3 of which have a second line, the list holds 2 * 9 * 15 =
 * 270 entries. The tables hold only string literals, and each entry builds its own path from them.
 */
#include "VoiceList.h"

namespace {

struct SParty {
    const char* folder;
    int pitch; // the two sides sound apart
};

const SParty Parties[] = {{"us", 38}, {"ger", 62}}; // party 0, party 1

struct SUnitLines {
    const char* type;
    const char* ready; // the first answer when selected
    const char* move;  // the first answer to a move order
};

// The type becomes a folder name in the path, so renaming one moves its files.
const SUnitLines Units[] = {
    {"tank", "Panzer bereit.", "Panzer, marsch!"},
    {"infantry", "Zug bereit.", "Vorwärts, Männer!"},
    {"infantry_saboteur", "Bereit für den Einsatz.", "Leise vorrücken."},
    {"artillery", "Geschütz bereit.", "Stellungswechsel!"},
    {"artillery_antiair", "Flak bereit.", "Flak verlegt."},
    {"aerial", "Staffel bereit.", "Wir starten."},
    {"ship", "Schiff klar.", "Volle Fahrt voraus!"},
    {"special_truck", "Nachschub bereit.", "Wir fahren los."},
    {"building", "Stellung besetzt.", "Verstanden."},
};

struct SFeedbackLines {
    const char* kind;
    const char* second; // null: one line only
    const char* first;  // null: the unit's own line
};

// select and move start with the unit's own line.
const SFeedbackLines Feedbacks[] = {
    {"select", "Zu Befehl!", nullptr},
    {"move", "Wird gemacht!", nullptr},
    {"attack", "Angriff!", "Feuer frei!"},
    {"destroy_bridge", nullptr, "Brücke gesprengt!"},
    {"capture_building", nullptr, "Wir nehmen es ein."},
    {"capture_failed", nullptr, "Einnahme gescheitert!"},
    {"operation_success", nullptr, "Auftrag ausgeführt."},
    {"enemy_damaged", nullptr, "Treffer!"},
    {"enemy_destroyed", nullptr, "Feind vernichtet!"},
    {"get_attacked_heavy", nullptr, "Schwerer Beschuss!"},
    {"get_attacked_light", nullptr, "Wir werden beschossen."},
    {"get_destroyed", nullptr, "Wir sind verloren!"},
};

// Pads to two digits: "select" and 1 give "select01.wav", while 12 would give "select12.wav".
// Wrapping kind in std::string first makes the + join text, as two plain pointers cannot be added.
std::string FileName(const char* kind, int number)
{
    return std::string(kind) + (number < 10 ? "0" : "") + std::to_string(number) + ".wav";
}

} // namespace

std::vector<SGeneratedVoice> GameVoices()
{
    std::vector<SGeneratedVoice> list;
    for (const SParty& party : Parties) {
        // Made once per party and copied into each of its entries, so a party's units differ in
        // words but not in voice.
        SSpeechVoice voice;
        voice.pitch = party.pitch;
        voice.minMilliseconds = 300;
        voice.maxMilliseconds = 1500;
        for (const SUnitLines& unit : Units) {
            for (const SFeedbackLines& feedback : Feedbacks) {
                const std::string folder = std::string("data/sounds/speech/voices/") + party.folder + "/" + unit.type +
                                           "/" + feedback.kind + "/";
                // A std::string, so that the == below compares the text; on const char* it would
                // compare addresses.
                const std::string kind = feedback.kind;
                // Any kind but select that has a null first gets the unit's move line, so a new
                // kind needs its own first line unless that is wanted.
                const char* first = feedback.first ? feedback.first : kind == "select" ? unit.ready : unit.move;
                list.push_back({folder + FileName(feedback.kind, 1), first, voice});
                if (feedback.second) {
                    list.push_back({folder + FileName(feedback.kind, 2), feedback.second, voice});
                }
            }
        }
    }
    return list;
}
