/*
 * Finds the creator and definition file of a window by looking for a known class word inside its
 * name. The table is built once, on the first call of GetGuiWindowCreators, with null creators,
 * and then handed to RegisterGuiWidgetClasses for the constructors. Lookups walk the entries in
 * order and the first match wins. A separate table gives the theme folder that belongs to a
 * definition file.
 */
#include "gui/core/CGUIWindowCreators.h"

#include "gui/core/CGUIDefinitionReader.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/GuiWidgetClasses.h"

#include <cstring>

namespace {

// The file name is matched exactly, case included; the folder is an index into themeFolders of the
// GUI state.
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
    // "MENU_TOOLTIP" contains "MENU" and must stand before it, or a tooltip's name would find the
    // plain menu entry. The object is still being built when it is passed on below, so the
    // registration has to use the reference it gets: calling GetGuiWindowCreators there would
    // re-enter the initialisation of its static table.
    m_entries = {
        {"MENU_TOOLTIP", "NewMenues.txt", TopLevelMenu, nullptr},
        {"MENU", "NewMenues.txt", TopLevelMenu, nullptr},
        {"DIALOG", "Dialogs.txt", TopLevelDialog, nullptr},
        // The order matters: "ScrollBarContainer" before "ScrollBar".
        {"SimpleButton", "SimpleButtons.txt", Child, nullptr},
        {"LabelField", "LabelFields.txt", Child, nullptr},
        {"EditField", "EditFields.txt", Child, nullptr},
        {"CommonButton", "NewCommonButtons.txt", Child, nullptr},
        {"ProgressBar", "ProgressBars.txt", Child, nullptr},
        {"ListField", "ListFields.txt", Child, nullptr},
        {"RadioGroup", "RadioGroups.txt", Child, nullptr},
        {"Table", "Tables.txt", Child, nullptr},
        {"ScrollBarContainer", "Scrollbars.txt", Child, nullptr},
        {"ScrollBar", "Scrollbars.txt", Child, nullptr},
        {"CheckButton", "CheckButtons.txt", Child, nullptr},
    };
    // The constructors are the widget classes'.
    RegisterGuiWidgetClasses(*this);
}

bool CGUIWindowCreators::Register(const char* word, GuiWindowCreator creator)
{
    for (SEntry& entry : m_entries) {
        // The null test comes first because comparing a std::string with a null pointer is
        // undefined. The match is exact, while FindFirst ignores case.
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

// The result points into m_entries. No method here adds or removes entries after the constructor,
// so it stays valid as long as the table does, and a later Register shows through it.
const CGUIWindowCreators::SEntry* CGUIWindowCreators::FindFirst(const char* name, bool topLevel) const
{
    for (const SEntry& entry : m_entries) {
        // With topLevel true the first test keeps menus and dialogs, otherwise only Child entries.
        // A name holding both "MENU" and "SimpleButton" thus gives a different entry to
        // FindTopLevel and to FindChild.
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
    // Static, so that a reference to it can be returned for files without a folder.
    static const std::string none;
    for (const SFileFolder& entry : FileFolders) {
        if (definitionFile == entry.file) {
            // The negative folder must be caught before it serves as an index. The reference is to
            // the live state, so a later ReadGuiIni changes what it shows.
            return entry.folder < 0 ? none : GetGuiState().themeFolders[entry.folder];
        }
    }
    return none;
}
