// A window that builds and owns child windows from its record, passes input
// to them, can be dragged, and closes itself on its close, OK and cancel
// buttons. Children run in reverse record order: the child named last
// comes first for hits, drawing and searches.
#pragma once

#include "gui/core/CGUIBasicWindow.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CGUIParentWindow : public virtual CGUIBasicWindow {
public:
    static constexpr unsigned MaxChildren = 128;
    static constexpr std::size_t ChildNameCapacity = 63;

    // A top-level window is placed on the display first; then the children
    // named by the record are made.
    CGUIParentWindow(const char* name, const char* definitionFile);
    // Deletes the children in the children queue.
    ~CGUIParentWindow() override;

    // --- own virtual operations ---
    virtual CGUIBasicWindow* FindChild(GWID id);
    virtual bool ContainsWindow(const CGUIBasicWindow* window) const;
    virtual void ResetChildren();
    virtual void SetDraggable(bool draggable);

    // --- overrides ---
    // Resets the children; the parent's own state stays.
    void ResetState() override;
    void SetVisible(bool visible) override;
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void LayoutText() override;
    void RenderBody() override;
    bool DispatchToChild() override;
    void HandleMessage() override;

    // The children queue; the parent owns what it holds.
    std::deque<CGUIBasicWindow*>& GetChildren() { return m_children; }
    const std::deque<CGUIBasicWindow*>& GetChildren() const { return m_children; }
    // Line 16 and the names read from line 17 on.
    unsigned GetChildCount() const { return m_childCount; }
    const std::vector<std::string>& GetChildNames() const { return m_childNames; }
    bool IsDraggable() const { return m_draggable; }
    bool HandlesOwnMessages() const { return m_handlesOwnMessages; }
    void SetHandlesOwnMessages(bool handles) { m_handlesOwnMessages = handles; }
    int32_t GetCopyLeft() const { return m_copyLeft; }
    int32_t GetCopyTop() const { return m_copyTop; }
    int32_t GetCopyRight() const { return m_copyRight; }
    int32_t GetCopyBottom() const { return m_copyBottom; }
    uint32_t GetCopyWidth() const { return m_copyWidth; }
    uint32_t GetCopyHeight() const { return m_copyHeight; }
    // The rectangle copy without a header of the given height (menus, dialogs).
    void CutHeaderFromCopy(int32_t headerHeight);
    // The second text position (parents only; -1 turns it off).
    void SetSecondAlignment(int32_t alignment) { m_secondAlignment = alignment; }
    int32_t GetSecondTextX() const { return m_secondTextX; }
    int32_t GetSecondTextY() const { return m_secondTextY; }
    void SetTextOffset(int32_t x, int32_t y);

protected:
    // The 2307 and 2309 reports of the children.
    void HandleButtonReport();
    void HandleCheckReport();
    void HandleDrag();
    void RefreshCopy();
    // The first record line of the class's own lines, 17 + line 16's count
    // (menus, dialogs, tables); the classes that count the children made
    // use 17 + GetChildren().size().
    unsigned GetOwnLinesStart() const { return 17 + m_childCount; }

    int32_t m_copyLeft = 0;
    int32_t m_copyTop = 0;
    int32_t m_copyRight = 0;
    int32_t m_copyBottom = 0;
    uint32_t m_copyWidth = 0;
    uint32_t m_copyHeight = 0;
    std::deque<CGUIBasicWindow*> m_children; // owned; deleted by the destructor
    std::vector<std::string> m_childNames;
    unsigned m_childCount = 0;
    bool m_draggable = false;
    bool m_handlesOwnMessages = false;

private:
    void PlaceOnDisplay();
    void MakeChildren();
};

// Where a top-level window of the design screen (1920 x 1080) stands on a
// display of screenWidth x screenHeight: the centre moves in proportion.
void PlaceOnGuiDisplay(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom, float screenWidth,
                       float screenHeight);
