/*
 * Writes record files for the widget tests and turns simple mouse and key calls into window
 * messages. Every input helper ends in SendThroughHook, which posts the message, takes it from the
 * queue again and hands it to the toolkit's hook, whose answer becomes the result. What the
 * widgets report lands in the shared notification list, which the tests read back by code or as a
 * bare sequence of codes.
 */
#include "tests/gui/CWidgetWorld.h"

#include "engine/os/window/MessageQueue.h"
#include "engine/platform/GuiMessageHook.h"

namespace WidgetTest {

std::string Record(const GuiTest::SRecord& record, std::initializer_list<std::string> ownLines)
{
    std::string text = GuiTest::RecordText(record);
    for (const std::string& line : ownLines) {
        text += "Own:\t" + line + "\n";
    }
    return text;
}

void CWidgetWorld::WriteRecords(const std::string& file, std::initializer_list<std::string> records) const
{
    std::string text = "HEADER:\tHEADER\nDATA:\tDATA\n";
    for (const std::string& record : records) {
        text += record;
    }
    m_folder.WriteFile("ini/gui/" + file, text);
}

bool SendThroughHook(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    Os::PostMessage(window, message, word, value);
    Os::SMessage taken;
    bool result = false;
    // The queue is emptied completely, so nothing is left over for the next call. Other messages
    // found on the way are dropped without reaching the hook, and if several match, the last
    // answer counts.
    while (Os::PeekMessage(taken)) {
        if (taken.message == message && taken.window == window) {
            result = Application::GetGuiMessageHook()(taken.message, taken.word, taken.value);
        }
    }
    return result;
}

bool CWidgetWorld::Send(Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    return SendThroughHook(m_mainWindow.get(), message, word, value);
}

bool CWidgetWorld::MoveTo(int x, int y)
{
    return Send(Os::WM_MOUSEMOVE, 0, Os::MakeLParam(x, y));
}

bool CWidgetWorld::LeftDown(int x, int y)
{
    return Send(Os::WM_LBUTTONDOWN, Os::MK_LBUTTON, Os::MakeLParam(x, y));
}

bool CWidgetWorld::LeftUp(int x, int y)
{
    return Send(Os::WM_LBUTTONUP, 0, Os::MakeLParam(x, y));
}

bool CWidgetWorld::RightDown(int x, int y)
{
    return Send(Os::WM_RBUTTONDOWN, Os::MK_RBUTTON, Os::MakeLParam(x, y));
}

bool CWidgetWorld::RightUp(int x, int y)
{
    return Send(Os::WM_RBUTTONUP, 0, Os::MakeLParam(x, y));
}

void CWidgetWorld::Click(int x, int y)
{
    // The move comes first so that the toolkit has seen the cursor at this place before the press.
    MoveTo(x, y);
    LeftDown(x, y);
    LeftUp(x, y);
}

bool CWidgetWorld::Type(unsigned char character)
{
    // Each character gets the same long value, 0x001E0001; only the word tells them apart.
    return Send(Os::WM_CHAR, character, 1 | (0x1E << 16));
}

void CWidgetWorld::TypeText(const std::string& text)
{
    // Reading through unsigned char keeps a byte such as 0xE4 at 228; a signed char would turn it
    // negative.
    for (unsigned char character : text) {
        Type(character);
    }
}

std::vector<GuiTest::SNotification> CWidgetWorld::Received(Os::UINT message)
{
    std::vector<GuiTest::SNotification> found;
    for (const GuiTest::SNotification& notification : GuiTest::Notifications()) {
        if (notification.message == message) {
            found.push_back(notification);
        }
    }
    return found;
}

std::vector<Os::UINT> CWidgetWorld::Codes()
{
    std::vector<Os::UINT> codes;
    for (const GuiTest::SNotification& notification : GuiTest::Notifications()) {
        codes.push_back(notification.message);
    }
    return codes;
}

} // namespace WidgetTest
