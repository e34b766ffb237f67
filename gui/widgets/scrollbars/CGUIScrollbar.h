// A float value inside a range, changed by two step buttons, a draggable
// thumb and clicks on the track; changes go to the owner, to the bar itself
// and to the application (2314). "GWID_SCROLLBAR_SPINBAR" has no thumb:
// its two buttons fill its upper and lower half. Children in children
// order: 2 the first step button (P), 1 the second (Q), 0 the thumb; the
// spin bar's P is child 1 and Q child 0. A bar with fewer children has no
// parts and ignores input.
#pragma once

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/widgets/scrollbars/CRepeatTimer.h"

class CGUIScrollbar : public CGUIChildWindow, public CGUIParentWindow {
public:
    CGUIScrollbar(CGUIBasicWindow* owner, const char* name);

    // --- own virtual operations ---
    // The bound float gives the value.
    void SyncBinding() override;
    // The thumb at the place of value; the value is not stored.
    virtual void PlaceThumb(float value);
    virtual void SetRange(float value, float min, float max);
    virtual void ResetRepeat();
    virtual void LayoutButtons();
    // Both step buttons enabled, then the one toward an end the value has
    // reached disabled.
    virtual void UpdateStepButtons();

    // max changes; the value is not clamped and the thumb not moved.
    void SetMaxValue(float max);
    void SetValueAndRefresh(float value);

    // --- overrides ---
    void ResetState() override;
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void RenderBody() override;
    bool DispatchToChild() override;
    void HandleMessage() override;

    float GetValue() const { return m_value; }
    float GetMin() const { return m_min; }
    float GetMax() const { return m_max; }
    float GetStep() const { return m_step; }
    float GetRatio() const { return m_ratio; }
    bool IsHorizontal() const { return m_horizontal != 0; }
    bool IsSpinBar() const { return m_spinBar; }
    int32_t GetThumbStart() const { return m_thumbStart; }
    int32_t GetThumbEnd() const { return m_thumbEnd; }
    // Null when the bar lacks the part.
    CGUIBasicWindow* GetFirstStepButton() const;
    CGUIBasicWindow* GetSecondStepButton() const;
    CGUIBasicWindow* GetThumb() const;

protected:
    // The first record line after the children this bar made.
    unsigned GetOwnLine() const { return 17 + static_cast<unsigned>(m_children.size()); }
    bool HasParts() const;
    void LayoutSpinBar();
    // The 2314 pair when the value moved during the message.
    void ReportChange(float previous);
    void WriteBinding();

    float m_value = 0.0f;
    float m_initialValue = 0.0f;
    float m_step = 0.0f;
    float m_ratio = 0.0f; // pixels of thumb travel per unit of value
    float m_min = 0.0f;
    float m_max = 0.0f;
    uint32_t m_horizontal = 0;
    Widgets::CRepeatTimer m_repeat;
    int32_t m_trackStart = 0; // screen x (horizontal) or y (vertical)
    int32_t m_trackEnd = 0;
    int32_t m_thumbStart = 0; // range of the thumb's left (top) edge
    int32_t m_thumbEnd = 0;
    bool m_spinBar = false;

private:
    void OnRelease();
    void OnDrag();
    void OnChildReport(GWID child, int32_t code);
    void StepBy(float sign, CGUIBasicWindow* pressed, CGUIBasicWindow* other);
    void DragThumb();
    void Repeat();
};
