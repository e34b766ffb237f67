/*
 * Keeps windows and widgets as map entries under their ids and logs window events and commands as
 * text in calls, so a test can check both the final state and the order of events. Setters skip an
 * id that has no widget, and getters answer it with an empty or zero value. The log's names come
 * from NameOf, which relies on what Open has stored.
 */
#include "tests/app/CRecordingWindows.h"

#include "app/GuiWidgetNames.h"

namespace Support {

void CRecordingWindows::AddWidget(const std::string& name)
{
    // Adding a name again keeps the state, text and value the widget already has.
    m_widgets[GwidHash(name.c_str())].name = name;
}

std::string CRecordingWindows::NameOf(GWID id) const
{
    // A name given to Open wins over the known widget names, which are found by hashing each; the
    // last resort is the id in digits.
    if (const auto window = m_windowNames.find(id); window != m_windowNames.end()) {
        return window->second;
    }
    for (const char* name : Korvath::Game::Gui::WidgetNames()) {
        if (GwidHash(name) == id) {
            return name;
        }
    }
    return std::to_string(id);
}

void CRecordingWindows::Open(GWID id, const char* name)
{
    m_windowNames[id] = name;
    m_open.insert(id);
    calls.push_back(std::string("open ") + name);
}

void CRecordingWindows::Close(GWID id, bool discard)
{
    // The name stays in m_windowNames for later log lines; closing a window that is not open is
    // logged too.
    m_open.erase(id);
    calls.push_back((discard ? "discard " : "close ") + NameOf(id));
}

std::string CRecordingWindows::GetName(GWID id) const
{
    const auto found = m_widgets.find(id);
    return found == m_widgets.end() ? std::string() : found->second.name;
}

int CRecordingWindows::GetState(GWID id) const
{
    const auto found = m_widgets.find(id);
    return found == m_widgets.end() ? 0 : found->second.state;
}

void CRecordingWindows::SetState(GWID id, int state)
{
    if (const auto found = m_widgets.find(id); found != m_widgets.end()) {
        found->second.state = state;
    }
}

void CRecordingWindows::SetText(GWID id, const std::string& text)
{
    if (const auto found = m_widgets.find(id); found != m_widgets.end()) {
        found->second.text = text;
    }
}

void CRecordingWindows::SetVisible(GWID id, bool visible)
{
    if (const auto found = m_widgets.find(id); found != m_widgets.end()) {
        found->second.visible = visible;
    }
}

float CRecordingWindows::GetScrollValue(GWID id) const
{
    const auto found = m_widgets.find(id);
    return found == m_widgets.end() ? 0.0f : found->second.value;
}

void CRecordingWindows::SetScrollValue(GWID id, float value)
{
    if (const auto found = m_widgets.find(id); found != m_widgets.end()) {
        found->second.value = value;
    }
}

void CRecordingWindows::ShowMessageDialog(GWID id, const std::string& text, int32_t value)
{
    // The temporary string lives until Open returns, and Open copies it.
    Open(id, NameOf(id).c_str());
    dialogValues[id] = value;
    lastDialogText = text;
}

int32_t CRecordingWindows::GetDialogValue(GWID id) const
{
    const auto found = dialogValues.find(id);
    return found == dialogValues.end() ? 0 : found->second;
}

void CRecordingWindows::SendCommand(GWID button)
{
    // Logged before the handler runs, so whatever the handler opens or closes follows the command
    // in the log.
    calls.push_back("command " + NameOf(button));
    if (onCommand) {
        onCommand(button, commandContext);
    }
}

void CRecordingWindows::GetMainWindowSize(int& width, int& height) const
{
    width = 1600;
    height = 900;
}

} // namespace Support
