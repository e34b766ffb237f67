// The save and load menu's state: the saves of the folder twelve to a page,
// oldest first, the selected save (remembered by file name, so a list that
// changed meanwhile never redirects an overwrite or a delete), the name a
// new save gets and the file a load asks for. Pure of the GUI: the mediator
// shows each page.
#pragma once

#include "app/SaveNames.h"

#include <functional>
#include <string>
#include <vector>

namespace Korvath::App {

constexpr int SaveRowsPerPage = 12;

struct SSaveLoadRow {
    std::string caption; // the file's display name
    bool selected = false;
};

struct SSaveLoadPage {
    std::vector<SSaveLoadRow> rows;
    bool backEnabled = false;
    bool forwardEnabled = false;
    bool loadEnabled = false;
    bool deleteEnabled = false;
    std::string currentSave; // the display name shown as the current save
};

class CSaveLoadMenu {
public:
    // The folder exists (the caller makes it).
    explicit CSaveLoadMenu(std::string folder)
        : m_folder(std::move(folder))
    {}

    // Opening clears the selection in either mode; save mode takes the
    // names for now.
    void Open(bool load, const SSaveNames& now);
    void SetFolder(std::string folder) { m_folder = std::move(folder); }
    bool IsLoadMode() const { return m_load; }
    // The page as the folder holds it now.
    SSaveLoadPage Fill();

    // A row of the shown page; a row past the list is ignored.
    void SelectRow(int row);
    void ClearSelection();
    void PageForward() { ++m_page; }
    void PageBack();
    // The selected save when its file still exists, else "" (and the
    // selection is dropped).
    std::string CheckedSelection();
    const std::string& GetSelectedDisplay() const { return m_selectedDisplay; }

    // A fresh name for each save, so a second save never reuses the first's.
    void SetSaveNames(const SSaveNames& now);
    // Writes the new file first; only when that succeeded does a selected
    // old one go. False (the old file kept) when save failed.
    bool SaveGame(const std::function<bool(const std::string& path)>& save);
    // Deletes the selected file by name; false when none was there.
    bool DeleteSaveGame();
    // The full path of the file to load, "" without one.
    std::string LoadPath() const;

private:
    std::string PathOf(const std::string& name) const;

    std::string m_folder;
    bool m_load = false;
    int m_page = 0;                  // kept between openings
    std::vector<std::string> m_list; // file names as last filled, oldest first
    std::string m_saveFile;          // to write (save mode) or to load
    std::string m_currentSave;       // its display name
    std::string m_selectedFile;
    std::string m_selectedDisplay;
};

} // namespace Korvath::App
