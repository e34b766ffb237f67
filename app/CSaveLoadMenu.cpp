/*
 * Keeps the choice made in the save and load menu apart from the files it concerns. Open sets the
 * mode, Fill reads the folder into m_list and cuts out one page, and SelectRow turns a row of that
 * list into a file name. SaveGame, DeleteSaveGame and LoadPath then work from names, not rows, so
 * Fill has to run before a row can be selected.
 */
#include "app/CSaveLoadMenu.h"

#include "app/saves/SaveFolder.h"
#include "engine/os/Files.h"

namespace Korvath::App {

void CSaveLoadMenu::Open(bool load, const SSaveNames& now)
{
    m_load = load;
    ClearSelection();
    if (load) {
        m_saveFile.clear();
        m_currentSave.clear();
    } else {
        SetSaveNames(now);
    }
}

SSaveLoadPage CSaveLoadMenu::Fill()
{
    m_list.clear();
    for (const SSaveFile& save : ListSaves(m_folder, "*.sav")) {
        m_list.push_back(save.name);
    }
    SSaveLoadPage page;
    // Page 2 begins at 24 and shows entries 24 to 35. With exactly 24 saves, page 1 is the last:
    // 12 + 12 is not below 24, so forward is off.
    const std::size_t begin = static_cast<std::size_t>(m_page) * SaveRowsPerPage;
    for (std::size_t i = begin; i < m_list.size() && i < begin + SaveRowsPerPage; ++i) {
        page.rows.push_back({DisplayNameOfSaveFile(m_list[i]), m_list[i] == m_selectedFile});
    }
    page.forwardEnabled = begin + SaveRowsPerPage < m_list.size();
    page.backEnabled = m_page > 0;
    page.currentSave = m_currentSave;
    page.loadEnabled = !m_currentSave.empty();
    page.deleteEnabled = !m_selectedDisplay.empty();
    return page;
}

void CSaveLoadMenu::SelectRow(int row)
{
    const std::size_t index = static_cast<std::size_t>(m_page) * SaveRowsPerPage + static_cast<std::size_t>(row);
    // A negative row wraps to a huge index above, but the index is used only after this test has
    // passed.
    if (row < 0 || row >= SaveRowsPerPage || index >= m_list.size()) {
        return;
    }
    m_selectedFile = m_list[index];
    m_selectedDisplay = DisplayNameOfSaveFile(m_selectedFile);
    // In save mode the selection only marks an old file to be replaced; the name to write stays
    // the one from SetSaveNames.
    if (m_load) {
        m_saveFile = m_selectedFile;
        m_currentSave = m_selectedDisplay;
    }
}

void CSaveLoadMenu::ClearSelection()
{
    m_selectedFile.clear();
    m_selectedDisplay.clear();
}

void CSaveLoadMenu::PageBack()
{
    if (m_page > 0) {
        --m_page;
    }
}

std::string CSaveLoadMenu::CheckedSelection()
{
    if (!m_selectedFile.empty() && !Os::IsRegularFile(PathOf(m_selectedFile))) {
        ClearSelection();
    }
    return m_selectedFile;
}

void CSaveLoadMenu::SetSaveNames(const SSaveNames& now)
{
    m_saveFile = now.file;
    m_currentSave = now.display;
}

bool CSaveLoadMenu::SaveGame(const std::function<bool(const std::string& path)>& save)
{
    // Taken by value, since ClearSelection below empties the member.
    const std::string old = CheckedSelection();
    const bool saved = !m_saveFile.empty() && save(PathOf(m_saveFile));
    // When the new save has the same name as the selected one, deleting the old file would delete
    // what was just written.
    if (saved && !old.empty() && old != m_saveFile) {
        static_cast<void>(Os::DeleteFile(PathOf(old)));
    }
    // The names are used up even by a failed save. Until SetSaveNames gives new ones, another
    // SaveGame returns false without calling save.
    m_saveFile.clear();
    m_currentSave.clear();
    ClearSelection();
    return saved;
}

bool CSaveLoadMenu::DeleteSaveGame()
{
    const std::string selected = CheckedSelection();
    const bool deleted = !selected.empty() && Os::DeleteFile(PathOf(selected));
    if (m_load) {
        m_saveFile.clear();
        m_currentSave.clear();
    }
    ClearSelection();
    return deleted;
}

std::string CSaveLoadMenu::LoadPath() const
{
    return m_saveFile.empty() ? std::string() : PathOf(m_saveFile);
}

std::string CSaveLoadMenu::PathOf(const std::string& name) const
{
    if (m_folder.empty() || m_folder.back() == '/') {
        return m_folder + name;
    }
    return m_folder + "/" + name;
}

} // namespace Korvath::App
