// The recording windows' tooltip: one at a time, as the toolkit keeps it.
#include "tests/app/CRecordingWindows.h"

namespace Support {

void CRecordingWindows::OpenTooltip(GWID id, const char* name, const STooltipContent& content)
{
    if (openTooltip != 0) {
        return;
    }
    m_windowNames[id] = name;
    calls.push_back(std::string("tooltip ") + name);
    tooltips[id] = content;
    openTooltip = id;
    tooltipShown = false;
}

void CRecordingWindows::CloseTooltip(GWID id)
{
    if (openTooltip == 0 || (id != 0 && id != openTooltip)) {
        return;
    }
    calls.push_back("close tooltip " + NameOf(openTooltip));
    openTooltip = 0;
    tooltipShown = false;
}

void CRecordingWindows::GetMousePosition(int& x, int& y) const
{
    x = mouseX;
    y = mouseY;
}

} // namespace Support
