/*
 * Reads the campaign's missions and unit tables from XML, tracks the mission in play and answers
 * which units a party may have. Loading fills the unit tables first and then the mission list,
 * whose order gives the mission numbers. Unit queries find the record by the player's side and the
 * unit's id, then test it against a mission number. A save holds only the current name and the
 * missions' own state, so the campaign must be loaded before it is read back.
 */
#include "game/missions/CCampaign.h"

#include "engine/archive/CArchive.h"
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/filesystem/IFileResolver.h"
#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/world/CPlayer.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace Korvath::Game {

bool CCampaign::Load(const char* path)
{
    // The old content goes before the file is opened, so a refused file leaves the campaign empty.
    // m_current points into m_missions and has to be dropped with it.
    m_missions.clear();
    m_current = nullptr;
    m_availability.clear();
    m_loadError.clear();
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(path, FileSystem::OpenBinaryRead);
    CXmlDocument xml;
    const bool opened = !stream->fail();
    const bool parsed = opened && xml.ParseStream(*stream);
    // Closed before the result is judged, so neither refusal leaves the stream open.
    files.CloseFile(stream);
    if (!parsed) {
        return Refuse(path, opened ? "is not a well-formed XML file" : "cannot be opened");
    }
    if (!xml.EnterChild("missions")) {
        return Refuse(path, "has no missions element");
    }
    // The test above moved the cursor into the missions element, and the other Load enters it
    // again from the root.
    xml.ResetToRoot();
    Load(xml);
    return true;
}

bool CCampaign::Refuse(const char* path, const char* problem)
{
    m_loadError = std::string(path != nullptr ? path : "") + ": " + problem;
    std::fprintf(stderr, "%s\n", m_loadError.c_str());
    return false;
}

void CCampaign::Load(CXmlDocument& xml)
{
    if (!xml.EnterChild("missions")) {
        return;
    }
    // Leaves the cursor on the missions element, where the mission loop has to start.
    LoadAvailability(xml);
    xml.PushPosition();
    for (bool element = xml.EnterChild("mission"); element; element = xml.NextSibling("mission")) {
        auto mission = std::make_unique<CMission>();
        mission->Load(xml);
        m_missions.push_back(std::move(mission));
    }
    xml.PopPosition();
}

void CCampaign::LoadAvailability(CXmlDocument& xml)
{
    const Prototypes::CPrototypeDatabase* database = Prototypes::CPrototypeDatabase::GetInstance();
    xml.PushPosition();
    for (bool block = xml.EnterChild("availability_units"); block; block = xml.NextSibling("availability_units")) {
        const int party = xml.GetInt("party");
        if (m_availability.contains(party)) {
            continue; // the first block of a party counts
        }
        // The table is created even when the block lists no known unit, so an empty block still
        // shuts out later blocks of the same party.
        std::map<int, SUnitAvailability>& table = m_availability[party];
        xml.PushPosition();
        for (bool unit = xml.EnterChild("unit"); unit; unit = xml.NextSibling("unit")) {
            const std::string name = xml.GetString("name");
            const auto* prototype =
                database != nullptr ? database->GetPrototypeAs<Prototypes::CPrototypeUnit>(name.c_str()) : nullptr;
            // Names the database does not know as a unit are skipped and the rest of the block
            // still counts.
            if (prototype != nullptr) {
                // The first entry of a unit counts.
                table.emplace(prototype->GetId(), SUnitAvailability::Parse(xml.GetAttributeText("available")));
            }
        }
        xml.PopPosition();
    }
    xml.PopPosition();
}

bool CCampaign::SetCurrentMission(const std::string& name)
{
    // With two missions of the same name, the first in file order is taken.
    CMission* next = nullptr;
    for (const auto& mission : m_missions) {
        if (mission->GetName() == name) {
            next = mission.get();
            break;
        }
    }
    // The old mission is switched off before the new one is switched on. Choosing the current
    // mission again skips this step but still calls SetActive(true) on it.
    if (m_current != nullptr && m_current != next) {
        m_current->SetActive(false);
    }
    m_current = next;
    if (m_current != nullptr) {
        m_current->SetActive(true);
    }
    return m_current != nullptr;
}

int CCampaign::NumberOf(const CMission* mission) const
{
    if (mission == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < m_missions.size(); ++i) {
        // Compares names, not pointers, so missions sharing a name share the number of the first.
        // The third mission sits at index 2 and gets number 3.
        if (m_missions[i]->GetName() == mission->GetName()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int CCampaign::GetCurrentMissionNumber() const
{
    const int number = NumberOf(m_current);
    return number > 0 ? number : -1;
}

bool CCampaign::IsLastMission() const
{
    return m_current != nullptr && !m_missions.empty() && m_missions.back().get() == m_current;
}

const SUnitAvailability* CCampaign::FindAvailability(int unitId, const CPlayer* player) const
{
    if (player == nullptr) {
        return nullptr;
    }
    const auto table = m_availability.find(player->GetSide());
    if (table == m_availability.end()) {
        return nullptr;
    }
    const auto record = table->second.find(unitId);
    return record != table->second.end() ? &record->second : nullptr;
}

bool CCampaign::IsUnitAvailable(int unitId, const CMission* mission, const CPlayer* player) const
{
    const SUnitAvailability* availability = FindAvailability(unitId, player);
    return availability != nullptr && availability->IsAvailableIn(NumberOf(mission));
}

bool CCampaign::IsUnitAvailable(const Prototypes::CPrototypeUnit* unit, CPlayer* player) const
{
    return unit != nullptr && IsUnitAvailable(unit->GetId(), m_current, player);
}

bool CCampaign::IsUnitNew(int unitId, const CPlayer* player) const
{
    const SUnitAvailability* availability = FindAvailability(unitId, player);
    const int number = NumberOf(m_current);
    // With no current mission the unit is judged as if mission 1 were being played.
    return availability != nullptr && availability->IsNewIn(number > 0 ? number : 1);
}

void CCampaign::Serialize(CArchive& archive)
{
    std::string name = m_current != nullptr ? m_current->GetName() : std::string();
    archive.SerializeString(name);
    if (!archive.IsWriting()) {
        SetCurrentMission(name);
    }
    // No count is stored, so reading relies on the same missions in the same order as when the
    // save was written. The current mission is already active when its state is read.
    for (const auto& mission : m_missions) {
        mission->Serialize(archive);
    }
}

} // namespace Korvath::Game
