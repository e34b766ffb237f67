// A growing list of one-line texts shown through one label per visible row.
// It scrolls when there are more rows than labels, selects a row on a
// click, writes the selected text into a bound buffer (2306; at least 256
// bytes), and serves as a column of a table, which drives its columns with
// the same messages.
#pragma once

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIParentWindow.h"

#include <memory>
#include <string>
#include <vector>

class CGUILabelField;
class CGUIScrollbar;
namespace Rendering {
class CColoredQuad;
}

class CGUIListField : public CGUIChildWindow, public CGUIParentWindow {
public:
    static constexpr std::size_t RowTextCapacity = 255;
    static constexpr int32_t OwnScrollbarWidth = 20;
    static constexpr uint32_t OwnTextColour = 0xFFDB6200u;
    static constexpr uint32_t HighlightColour = 0x32C80000u; // red 200, alpha 50

    struct SRow {
        uint32_t width = 0; // measured in the field's font when added
        uint32_t height = 0;
        std::string text; // at most RowTextCapacity characters
    };

    CGUIListField(CGUIBasicWindow* owner, const char* name);
    ~CGUIListField() override;

    // Appends a row; the view follows it and it becomes the selected one.
    void AddRow(const char* text);
    // The text of a stored row; the label shows it when the row is shown.
    void SetRowText(int32_t index, const char* text);
    // An empty row when nothing is selected.
    SRow GetSelectedRow() const;
    void RemoveSelectedRow();
    void Clear();
    // The label row under the mouse, -1 for none.
    int32_t RowAtMouse() const;

    int32_t GetSelected() const { return m_selected; }
    int32_t GetTopRow() const { return m_topRow; }
    int32_t GetFilled() const { return m_filled; }
    std::size_t GetRowCount() const { return m_rows.size(); }
    const SRow& GetRow(std::size_t index) const { return m_rows[index]; }
    std::size_t GetRowLabelCount() const { return m_rowLabels.size(); }
    CGUILabelField* GetRowLabel(std::size_t index) const { return m_rowLabels[index].get(); }
    uint32_t GetRowHeight() const { return m_rowHeight; }
    CGUIScrollbar* GetOwnScrollbar() const { return m_scrollbar.get(); }

    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void RenderBody() override;
    void HandleMessage() override;

private:
    void CreateRowLabels();
    uint32_t CountVisibleRows() const;
    // Label i shows row top + i, or nothing past the rows.
    void ShowRows();
    void FollowNewRow(std::size_t rows);
    void ShowOwnScrollbar(float max);
    void HideOwnScrollbar();
    void ShrinkForScrollbars();
    void RestoreRowArea();
    void RemoveRowAt(std::size_t index);
    void DrawHighlight();
    int32_t MaxTopRow() const;

    uint32_t m_sampleWidth = 0;
    uint32_t m_rowHeight = 0; // the sample text's height; 0 without a font
    bool m_flag = false;      // cleared by 2305, read nowhere
    std::vector<std::unique_ptr<CGUILabelField>> m_rowLabels;
    std::vector<SRow> m_rows;
    uint32_t m_visibleRows = 0;
    int32_t m_selected = -1;
    int32_t m_filled = 0;
    int32_t m_topRow = 0;
    // The field owns its scrollbar throughout; it stands among the children
    // only while the rows overflow.
    std::unique_ptr<CGUIScrollbar> m_scrollbar;
    bool m_makeScrollbar = false;
    std::unique_ptr<Rendering::CColoredQuad> m_highlight; // lives as long as the field
    std::unique_ptr<Rendering::CText> m_ownText;
};
