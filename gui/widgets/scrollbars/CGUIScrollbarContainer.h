// A scrollbar that shows a list of row widgets instead of a thumb: the
// value is the index of the first shown row, capacity rows show at a time,
// and a release on a row's element goes to the application as 2313 with
// the row's index. The container owns its rows; they are not children.
#pragma once

#include "gui/widgets/scrollbars/CGUIScrollbar.h"

#include <memory>
#include <vector>

class CGUIScrollbarContainer : public CGUIScrollbar {
public:
    CGUIScrollbarContainer(CGUIBasicWindow* owner, const char* name);
    ~CGUIScrollbarContainer() override;

    // The number of rows in use; the value is kept inside the new range.
    void SetItemCount(unsigned count);
    // The element of the id in row index (the row itself or one of its
    // children); a container that adds rows on demand appends one when the
    // index lies past its rows.
    CGUIBasicWindow* GetRowElement(unsigned index, GWID id);
    // -1 when no row is or holds the window.
    int FindRowOf(const CGUIBasicWindow* window) const;
    // The shown row whose element has the id (and is window, when given).
    int FindVisibleRow(GWID id, const CGUIBasicWindow* window) const;
    uint32_t GetContentWidth() const;
    uint32_t GetContentHeight() const;
    void AppendRow(unsigned index);
    void CreateRows(unsigned count);
    void LayoutRows();
    void DeleteRows();

    std::size_t GetRowCount() const { return m_rows.size(); }
    CGUIBasicWindow* GetRow(std::size_t index) const { return m_rows[index].get(); }
    unsigned GetVisibleRowCount() const { return m_visibleRows; }

    void SyncBinding() override;
    void PlaceThumb(float) override {}
    void UpdateStepButtons() override;
    void ResetState() override;
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void SetVisible(bool visible) override;
    void RenderBody() override;
    bool DispatchToChild() override;
    void HandleMessage() override;

private:
    void MakeRow(unsigned index);
    uint32_t ContentExtent(bool horizontal) const;
    int32_t RowStart() const;

    float* m_boundVariable = nullptr; // kept, never written
    bool m_allRowsFit = true;
    bool m_rowsOnDemand = false;
    uint32_t m_initialRowCount = 0;
    uint32_t m_capacity = 0;
    uint32_t m_visibleRows = 0;
    std::vector<std::unique_ptr<CGUIBasicWindow>> m_rows;
    GuiPoint m_marginAndGap = {0, 0}; // pixels
};
