// The one table by which windows are made from their names: a class word
// found in the name gives the definition file and the constructor. Top-level
// words ("MENU_TOOLTIP", "MENU", "DIALOG") and the eleven child words are
// tried in their fixed order; the constructors are the widget classes'.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CGUIBasicWindow;

// owner is null for a top-level window. The new window is not yet on the
// window stack unless its constructor put it there.
using GuiWindowCreator = std::unique_ptr<CGUIBasicWindow> (*)(CGUIBasicWindow* owner, const char* name,
                                                              const char* definitionFile);

class CGUIWindowCreators {
public:
    enum Kind : int {
        TopLevelMenu = 0, // joins the created menus
        TopLevelDialog,   // joins the created dialogs
        Child
    };

    struct SEntry {
        std::string word; // as the record names it ("SimpleButton"); compared upper-cased
        std::string definitionFile;
        Kind kind;
        GuiWindowCreator creator;
    };

    // Filled with the base classes on their real definition files.
    CGUIWindowCreators();

    // Replaces the constructor of a known word; false for an unknown word.
    bool Register(const char* word, GuiWindowCreator creator);
    // The constructor a word has now (to put it back after a test).
    GuiWindowCreator GetCreator(const char* word) const;
    // The first top-level word in the name, or null.
    const SEntry* FindTopLevel(const char* name) const;
    // The first child word in the name, or null (no child is made).
    const SEntry* FindChild(const char* name) const;
    // Every word: top-level ones first, then the child words in their order.
    const std::vector<SEntry>& GetEntries() const { return m_entries; }

private:
    const SEntry* FindFirst(const char* name, bool topLevel) const;

    std::vector<SEntry> m_entries;
};

// The toolkit's table.
CGUIWindowCreators& GetGuiWindowCreators();

// The theme folder of a definition file's windows (empty for none).
const std::string& GetGuiThemeFolderOfFile(const std::string& definitionFile);
