/*
 * Runs the toolkit without a renderer, so that tests can feed it mouse messages and see what it
 * reports. Definition text is built from records and written to the sandbox, from where windows
 * are read when a test opens them. The main window's procedure stores each message in one list
 * shared by all tests, which SetUp clears.
 */
#include "tests/gui/GuiTestWorld.h"

#include "engine/os/window/Video.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiToolkit.h"

#include <algorithm>

namespace GuiTest {
namespace {

Os::LRESULT Record(Os::HWND, Os::UINT message, Os::WPARAM word, Os::LPARAM value)
{
    Notifications().push_back({message, word, value});
    return 0;
}

} // namespace

std::vector<SNotification>& Notifications()
{
    // Lives as long as the process, so entries would leak from one test into the next without the
    // clear in SetUp.
    static std::vector<SNotification> received;
    return received;
}

std::string RecordText(const SRecord& record)
{
    std::string text = "ID:\t" + record.name + "\n";
    const auto line = [&text](const char* tag, const std::string& value) {
        text += std::string(tag) + ":\t" + value + "\n";
    };
    line("Desc", "");
    line("Text", record.text);
    line("Atlas", "0");
    line("AtlasP", "");
    line("Pos", std::to_string(record.x) + " " + std::to_string(record.y));
    line("Size", std::to_string(record.width) + " " + std::to_string(record.height));
    line("Pic0", record.picture);
    line("Pic1", "");
    line("Pic2", "");
    line("Pic3", "");
    line("Font", "Arial");
    line("FSize", "16");
    line("Colour", "4294967295");
    line("Style", "0");
    line("Align", std::to_string(record.alignment));
    // Only parents carry these lines. Two children give Count 2 and two Child lines; a record
    // flagged as parent without children gives Count 0.
    if (record.parent || !record.children.empty()) {
        line("Drag", record.draggable ? "1" : "0");
        line("Count", std::to_string(record.children.size()));
        for (const std::string& child : record.children) {
            line("Child", child);
        }
    }
    return text;
}

std::string DefinitionFile(const std::vector<SRecord>& records)
{
    std::string text = "HEADER:\tHEADER\nDATA:\tDATA\n";
    for (const SRecord& record : records) {
        text += RecordText(record);
    }
    return text;
}

void CGuiWorld::SetUp()
{
    ASSERT_TRUE(Os::StartVideo());
    m_mainWindow = Os::CWindow::Create({L"gui test", 64, 64}, Record);
    ASSERT_NE(m_mainWindow, nullptr);
    // Drops whatever the window received while it was being created, so tests start from an empty
    // list.
    Notifications().clear();
    m_savedCreators = GetGuiWindowCreators();
    GetGuiWindowCreators() = CGUIWindowCreators();
    // The sandbox has no gui.ini yet, and InitGui reports that on standard error; the capture
    // keeps it out of the test output.
    testing::internal::CaptureStderr();
    (void)InitGui(m_mainWindow.get(), nullptr, "Arial", "ini/gui.ini");
    testing::internal::GetCapturedStderr();
}

void CGuiWorld::TearDown()
{
    (void)ShutdownGui();
    GetGuiWindowCreators() = m_savedCreators;
    // The toolkit was given this window's raw pointer, so the window goes only after ShutdownGui.
    m_mainWindow.reset();
}

void CGuiWorld::Write(const std::string& file, const std::vector<SRecord>& records) const
{
    // Has to be called before the test opens a window defined in the file.
    m_folder.WriteFile("ini/gui/" + file, DefinitionFile(records));
}

void CGuiWorld::Move(int x, int y)
{
    (void)DispatchGuiMessage(GuiMouseMove, 0, PackGuiPosition(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}

void CGuiWorld::Press(int x, int y)
{
    (void)DispatchGuiMessage(GuiLeftDown, Os::MK_LBUTTON,
                             PackGuiPosition(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}

void CGuiWorld::Release(int x, int y)
{
    (void)DispatchGuiMessage(GuiLeftUp, 0, PackGuiPosition(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}

int CGuiWorld::CountOf(Os::UINT message)
{
    const auto& received = Notifications();
    return static_cast<int>(std::count_if(received.begin(), received.end(),
                                          [message](const SNotification& n) { return n.message == message; }));
}

} // namespace GuiTest
