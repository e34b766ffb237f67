/*
 * Multiplies a template button record by the number of missions in a campaign file. CountMissions
 * has to succeed first, since the count it leaves in m_missions sets the number of copies and
 * their spacing. Expand then rebuilds the record list, handing the template to ButtonsOf and
 * swapping its name in child lists for numbered names, which match the copies because both sides
 * number them with TwoDigits.
 */
#include "tools/gui_builder/CMissionButtons.h"

#include "engine/xml/CXmlDocument.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string Numbered(std::string text, int number)
{
    const std::string digits = std::to_string(number);
    // The search resumes behind the inserted digits, so repeated marks are replaced too: "%n/%n"
    // with 3 gives "3/3".
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + digits.size())) {
        text.replace(at, 2, digits);
    }
    return text;
}

std::string TwoDigits(int number)
{
    const std::string digits = std::to_string(number);
    return digits.size() < 2 ? "0" + digits : digits;
}

} // namespace

bool CMissionButtons::CountMissions(const std::string& campaignFile)
{
    std::ifstream stream(campaignFile, std::ios::binary);
    CXmlDocument document;
    if (!stream || !document.ParseStream(stream)) {
        m_error = campaignFile + ": cannot be read as XML";
        return false;
    }
    int count = 0;
    if (document.EnterChild("missions.mission")) {
        count = 1;
        // Counting stops at MaxMissions + 1, which is enough to tell too many from a valid count.
        while (document.NextSibling("mission") && count <= MaxMissions) {
            ++count;
        }
    }
    if (count < 1 || count > MaxMissions) {
        m_error = campaignFile + ": the campaign needs 1 to " + std::to_string(MaxMissions) + " missions, it has " +
                  (count > MaxMissions ? "more" : "none");
        return false;
    }
    m_missions = count;
    return true;
}

bool CMissionButtons::ButtonsOf(const SGuiSourceRecord& pattern, std::vector<SGuiSourceRecord>& buttons)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::istringstream position(pattern.position);
    std::istringstream size(pattern.size);
    if (!(position >> x >> y) || !(size >> width >> height)) {
        m_error = pattern.origin + ": the mission button needs a position and a size";
        return false;
    }
    // Five missions allow 450 / 5 = 90, so the usual 76 holds; twelve allow 37, which also limits
    // the height to 37 - 4 = 33. Expand has ruled out a count of 0 before this division.
    const int pitch = std::min(Pitch, ColumnHeight / m_missions);
    height = std::min(height, pitch - MinGap);
    for (int number = 1; number <= m_missions; ++number) {
        SGuiSourceRecord button = pattern;
        button.name = pattern.name + TwoDigits(number);
        button.text = Numbered(pattern.text, number);
        button.description = Numbered(pattern.description, number);
        button.position = std::to_string(x) + " " + std::to_string(y + (number - 1) * pitch);
        button.size = std::to_string(width) + " " + std::to_string(height);
        buttons.push_back(std::move(button));
    }
    return true;
}

// Records are moved out one by one, so after a false return the caller's vector may hold
// moved-from entries and must be discarded. Order is kept, with the copies in the template's
// place.
bool CMissionButtons::Expand(std::vector<SGuiSourceRecord>& records)
{
    std::vector<SGuiSourceRecord> expanded;
    for (auto& record : records) {
        std::vector<std::string> children;
        for (auto& child : record.children) {
            if (child != TemplateName) {
                children.push_back(std::move(child));
                continue;
            }
            if (m_missions == 0) {
                m_error = record.origin + ": the mission buttons need the campaign file";
                return false;
            }
            for (int number = 1; number <= m_missions; ++number) {
                children.push_back(TemplateName + TwoDigits(number));
            }
        }
        record.children = std::move(children);
        const bool isTemplate = record.name == TemplateName;
        if (isTemplate && m_missions == 0) {
            m_error = record.origin + ": the mission buttons need the campaign file";
            return false;
        }
        if (!isTemplate) {
            expanded.push_back(std::move(record));
        } else if (!ButtonsOf(record, expanded)) {
            return false;
        }
    }
    records = std::move(expanded);
    return true;
}
