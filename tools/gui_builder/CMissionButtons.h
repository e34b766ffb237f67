// The campaign menu shows one button per mission of the campaign file: the
// sources hold one template button, GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION,
// and the menu names it as a child; both become one button per mission,
// numbered 01, 02, ... Each copy stands one pitch below the previous one and
// has "%n" in its text and description replaced by its number. The buttons
// share a column of ColumnHeight design pixels from the template's top; when
// too many for the usual pitch they close up and lose height to fit.
#pragma once

#include "tools/gui_builder/SGuiSourceRecord.h"

#include <string>
#include <vector>

class CMissionButtons {
public:
    static constexpr const char* TemplateName = "GWID_SIMPLEBUTTON_CAMPAIGNMENUMISSION";
    static constexpr int MaxMissions = 12;   // the widget names run to 12
    static constexpr int Pitch = 76;         // design pixels from one button's top to the next
    static constexpr int ColumnHeight = 450; // down to the tutorial button
    static constexpr int MinGap = 4;

    // Counts the <mission> elements of <campaign><missions>. False, with the
    // error naming the file, when it cannot be read or holds no or more than
    // MaxMissions missions.
    bool CountMissions(const std::string& campaignFile);
    int GetMissionCount() const { return m_missions; }

    // Replaces the template record and every child entry naming it. False
    // when the template is used but no campaign was counted.
    bool Expand(std::vector<SGuiSourceRecord>& records);
    const std::string& GetError() const { return m_error; }

private:
    bool ButtonsOf(const SGuiSourceRecord& pattern, std::vector<SGuiSourceRecord>& buttons);

    int m_missions = 0;
    std::string m_error;
};
