// The toolkit world of the widget tests: the creator table's widget classes,
// records with their own lines, and input sent as window messages
// through the toolkit's hook, as the window procedure passes them on.
#pragma once

#include "engine/core/GwidHash.h"
#include "gui/core/GuiWindowStack.h"
#include "tests/gui/GuiTestWorld.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace WidgetTest {

// The common and parent lines of record, then the class's own lines.
std::string Record(const GuiTest::SRecord& record, std::initializer_list<std::string> ownLines = {});

// One window message posted to window, taken from the queue (which notes
// the cursor) and offered to the toolkit's hook; true when it took it.
bool SendThroughHook(Os::HWND window, Os::UINT message, Os::WPARAM word, Os::LPARAM value);

class CWidgetWorld : public GuiTest::CGuiWorld {
protected:
    // Writes ini/gui/<file> holding the records.
    void WriteRecords(const std::string& file, std::initializer_list<std::string> records) const;
    // One window message through the hook; true when the toolkit took it.
    bool Send(Os::UINT message, Os::WPARAM word, Os::LPARAM value);
    bool MoveTo(int x, int y);
    bool LeftDown(int x, int y);
    bool LeftUp(int x, int y);
    bool RightDown(int x, int y);
    bool RightUp(int x, int y);
    void Click(int x, int y);
    // A typed character as the os layer sends it: the byte, and the key's
    // long parameter (repeat count 1, scan code in bits 16-23).
    bool Type(unsigned char character);
    void TypeText(const std::string& text);

    void Open(const char* name) { (void)OpenGuiWindow(GwidHash(name), name); }
    template <typename Window>
    Window* Find(const char* name)
    {
        return dynamic_cast<Window*>(FindGuiWindow(GwidHash(name)));
    }
    // The notifications of one code, in order.
    static std::vector<GuiTest::SNotification> Received(Os::UINT message);
    static std::vector<Os::UINT> Codes();
    static void Forget() { GuiTest::Notifications().clear(); }
};

} // namespace WidgetTest
