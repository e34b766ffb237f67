#include "gui/core/CGUIWindowCreators.h"

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIDefinitionReader.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/SGUIState.h"

#include <cstring>

namespace {

// Stands in for the widget classes that are both child and parent until
// they register: placed by its owner, owning children of its own.
class CGUINestedWindow final : public CGUIChildWindow, public CGUIParentWindow {
public:
    CGUINestedWindow(CGUIBasicWindow* owner, const char* name, const char* definitionFile)
        : CGUIBasicWindow(name, definitionFile)
        , CGUIChildWindow(owner, name, definitionFile)
        , CGUIParentWindow(name, definitionFile)
    {}

    void MoveTo(int x, int y) override
    {
        CGUIChildWindow::MoveTo(x, y);
        FollowOwnRect();
    }
    void SetBounds(int left, int top, int right, int bottom) override
    {
        CGUIChildWindow::SetBounds(left, top, right, bottom);
        FollowOwnRect();
    }
    void SetRect(int left, int top, int right, int bottom) override { SetBounds(left, top, right, bottom); }
    void RenderBody() override { CGUIParentWindow::RenderBody(); }

private:
    void FollowOwnRect()
    {
        RefreshCopy();
        for (CGUIBasicWindow* child : m_children) {
            child->MoveTo(m_left, m_top);
        }
        LayoutText();
    }
};

std::unique_ptr<CGUIBasicWindow> MakeTopLevel(CGUIBasicWindow* /*owner*/, const char* name, const char* definitionFile)
{
    auto window = std::make_unique<CGUIParentWindow>(name, definitionFile);
    window->LoadImages(GetGuiThemeFolderOfFile(definitionFile).c_str());
    return window;
}

std::unique_ptr<CGUIBasicWindow> MakeLeaf(CGUIBasicWindow* owner, const char* name, const char* definitionFile)
{
    auto window = std::make_unique<CGUIChildWindow>(owner, name, definitionFile);
    window->LoadImages(GetGuiThemeFolderOfFile(definitionFile).c_str());
    return window;
}

std::unique_ptr<CGUIBasicWindow> MakeNested(CGUIBasicWindow* owner, const char* name, const char* definitionFile)
{
    auto window = std::make_unique<CGUINestedWindow>(owner, name, definitionFile);
    window->LoadImages(GetGuiThemeFolderOfFile(definitionFile).c_str());
    return window;
}

struct SFileFolder {
    const char* file;
    int folder; // -1 for none
};

// The theme folder of each definition file's windows.
constexpr SFileFolder FileFolders[] = {{"NewMenues.txt", GuiFolderMenus},
                                       {"Dialogs.txt", GuiFolderDialogs},
                                       {"SimpleButtons.txt", GuiFolderButtons},
                                       {"NewCommonButtons.txt", GuiFolderButtons},
                                       {"CheckButtons.txt", GuiFolderButtons},
                                       {"ElementButtons.txt", GuiFolderButtons},
                                       {"LabelFields.txt", GuiFolderLabelFields},
                                       {"ListFields.txt", GuiFolderListFields},
                                       {"RadioGroups.txt", GuiFolderRadioGroups},
                                       {"Tables.txt", GuiFolderTables},
                                       {"Scrollbars.txt", GuiFolderScrollBars},
                                       {"ProgressBars.txt", GuiFolderProgressBars},
                                       {"EditFields.txt", -1}};

} // namespace

CGUIWindowCreators::CGUIWindowCreators()
{
    m_entries = {
        {"MENU_TOOLTIP", "NewMenues.txt", TopLevelMenu, MakeTopLevel},
        {"MENU", "NewMenues.txt", TopLevelMenu, MakeTopLevel},
        {"DIALOG", "Dialogs.txt", TopLevelDialog, MakeTopLevel},
        // The order matters: "ScrollBarContainer" before "ScrollBar".
        {"SimpleButton", "SimpleButtons.txt", Child, MakeLeaf},
        {"LabelField", "LabelFields.txt", Child, MakeNested},
        {"EditField", "EditFields.txt", Child, MakeLeaf},
        {"CommonButton", "NewCommonButtons.txt", Child, MakeLeaf},
        {"ProgressBar", "ProgressBars.txt", Child, MakeLeaf},
        {"ListField", "ListFields.txt", Child, MakeNested},
        {"RadioGroup", "RadioGroups.txt", Child, MakeNested},
        {"Table", "Tables.txt", Child, MakeNested},
        {"ScrollBarContainer", "Scrollbars.txt", Child, MakeNested},
        {"ScrollBar", "Scrollbars.txt", Child, MakeNested},
        {"CheckButton", "CheckButtons.txt", Child, MakeLeaf},
    };
}

bool CGUIWindowCreators::Register(const char* word, GuiWindowCreator creator)
{
    for (SEntry& entry : m_entries) {
        if (word && entry.word == word) {
            entry.creator = creator;
            return true;
        }
    }
    return false;
}

GuiWindowCreator CGUIWindowCreators::GetCreator(const char* word) const
{
    for (const SEntry& entry : m_entries) {
        if (word && entry.word == word) {
            return entry.creator;
        }
    }
    return nullptr;
}

const CGUIWindowCreators::SEntry* CGUIWindowCreators::FindFirst(const char* name, bool topLevel) const
{
    for (const SEntry& entry : m_entries) {
        if ((entry.kind != Child) == topLevel && CGUIDefinitionReader::ContainsWordNoCase(entry.word.c_str(), name)) {
            return &entry;
        }
    }
    return nullptr;
}

const CGUIWindowCreators::SEntry* CGUIWindowCreators::FindTopLevel(const char* name) const
{
    return FindFirst(name, true);
}

const CGUIWindowCreators::SEntry* CGUIWindowCreators::FindChild(const char* name) const
{
    return FindFirst(name, false);
}

CGUIWindowCreators& GetGuiWindowCreators()
{
    static CGUIWindowCreators creators;
    return creators;
}

const std::string& GetGuiThemeFolderOfFile(const std::string& definitionFile)
{
    static const std::string none;
    for (const SFileFolder& entry : FileFolders) {
        if (definitionFile == entry.file) {
            return entry.folder < 0 ? none : GetGuiState().themeFolders[entry.folder];
        }
    }
    return none;
}
