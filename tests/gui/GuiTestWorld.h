// A toolkit started in a sandbox folder with definition files written by the
// test, a main window that records every notification, and the base classes
// in the creator table. No renderer: nothing is drawn.
#pragma once

#include "engine/os/window/CWindow.h"
#include "engine/os/window/WindowMessages.h"
#include "gui/core/CGUIWindowCreators.h"
#include "gui/core/GuiDispatch.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GuiTest {

// A record in the definition format: common lines, then for parents the
// draggable flag and the children, then own lines.
struct SRecord {
    SRecord(std::string recordName, int left, int top, int recordWidth, int recordHeight,
            std::vector<std::string> childNames = {}, bool isParent = false, bool isDraggable = false,
            std::string recordText = "", int recordAlignment = 0)
        : name(std::move(recordName))
        , x(left)
        , y(top)
        , width(recordWidth)
        , height(recordHeight)
        , children(std::move(childNames))
        , parent(isParent)
        , draggable(isDraggable)
        , text(std::move(recordText))
        , alignment(recordAlignment)
    {}

    std::string name;
    int x;
    int y;
    int width;
    int height;
    std::vector<std::string> children; // makes a parent record
    bool parent;                       // a parent without children
    bool draggable;
    std::string text;
    int alignment;
    std::string picture = "4278190080"; // opaque black
};

std::string RecordText(const SRecord& record);
std::string DefinitionFile(const std::vector<SRecord>& records);

struct SNotification {
    Os::UINT message;
    Os::WPARAM word;
    Os::LPARAM value;
};

// What the main window received since the world started.
std::vector<SNotification>& Notifications();

class CGuiWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes ini/gui/<file> of the sandbox.
    void Write(const std::string& file, const std::vector<SRecord>& records) const;
    void Move(int x, int y);
    void Press(int x, int y);
    void Release(int x, int y);
    static int CountOf(Os::UINT message);

    Support::CSandboxFolder m_folder;
    std::unique_ptr<Os::CWindow> m_mainWindow;

private:
    CGUIWindowCreators m_savedCreators;
};

} // namespace GuiTest
