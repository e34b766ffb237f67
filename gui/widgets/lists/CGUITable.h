// List fields side by side as the columns of one table, with an optional
// row of header buttons, separator pictures between the columns and an
// optional scrollbar at the right edge. The table passes the row messages
// on to all columns at once and reports their selected texts in one
// message (2323). Columns are laid out once, at construction.
#pragma once

#include "gui/core/CGUIChildWindow.h"
#include "engine/os/window/WindowMessages.h"
#include "gui/core/CGUIParentWindow.h"

#include <memory>
#include <string>
#include <vector>

class CGUIListField;
class CGUIScrollbar;
namespace Rendering {
class CTexturedQuad;
}

class CGUITable : public CGUIChildWindow, public CGUIParentWindow {
public:
    // 2320, 2321: the word parameter points at one text per column.
    using ColumnTexts = std::vector<const char*>;
    // 2323: the word parameter points at the selected text of every column;
    // it lives until the send returns.
    using SelectedTexts = std::vector<std::string>;
    // The binding: one binding word per column (a text buffer each).
    using ColumnBindings = std::vector<void*>;

    CGUITable(CGUIBasicWindow* owner, const char* name);
    ~CGUITable() override;

    void SyncBinding() override;
    void SetCaption(const char*) override {}
    void SetText(const char*) override {}
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void RenderBody() override;
    void HandleMessage() override;

    // Column k: the k-th list-field child in children order.
    std::vector<CGUIListField*> GetColumns() const;
    const std::vector<uint32_t>& GetColumnWidths() const { return m_columnWidths; }
    uint32_t GetHeaderHeight() const { return m_headerHeight; }
    CGUIScrollbar* GetScrollbar() const { return m_scrollbar; }
    bool HasSeparators() const { return !m_separators.empty(); }
    uint32_t GetSeparatorColour() const { return m_separatorColour; }

private:
    void ReadOwnLines();
    void MakeHeaderButtons(const std::vector<std::string>& names);
    void MakeSeparators(const std::string& separator);
    void MakeScrollbar();
    void LayoutColumns();
    int32_t ColumnLeft(std::size_t column) const;
    void SendToChildren(int32_t code, Os::WPARAM word);
    void ReportSelection(Os::WPARAM indexTarget);

    std::vector<uint32_t> m_columnWidths; // one per child named in the record
    uint32_t m_headerHeight = 0;
    bool m_unusedFlag1 = false; // read, not used
    uint32_t m_unusedNumber1 = 0;
    bool m_unusedFlag2 = false;
    uint32_t m_unusedNumber2 = 0;
    // One picture per inner column boundary, so all show at once.
    std::vector<std::unique_ptr<Rendering::CTexturedQuad>> m_separators;
    uint32_t m_separatorColour = 0xFFFFFFFFu; // kept, never drawn
    bool m_makeScrollbar = false;
    CGUIScrollbar* m_scrollbar = nullptr; // among the children, which own it
    uint32_t m_scrollbarWidth = 0;
};
