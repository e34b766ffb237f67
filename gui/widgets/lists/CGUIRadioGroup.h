// A row or column of option buttons of which at most one is selected. The
// options are the children (option 0 is the child named last); the group
// lays them out with equal gaps, draws its text and the option labels,
// follows its options' reports, writes the selection into a bound int and
// reports every choice with the command 32769.
#pragma once

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIParentWindow.h"

#include <memory>
#include <string>
#include <vector>

class CGUIRadioGroup : public CGUIChildWindow, public CGUIParentWindow {
public:
    static constexpr std::size_t LabelCapacity = 51;

    CGUIRadioGroup(CGUIBasicWindow* owner, const char* name);
    ~CGUIRadioGroup() override;

    bool IsRadioGroup() const override { return true; }
    // -1 clears every option and keeps the selection; an index outside the
    // options does nothing. fromEnd counts from the last option.
    void Select(int32_t index, bool fromEnd);
    int32_t GetSelection() const { return m_selection; }
    // The options in children order.
    std::size_t GetOptionCount() const { return m_children.size(); }
    const std::string& GetLabel(std::size_t option) const { return m_labels[option]; }
    uint32_t GetGap() const { return m_gap; }

    // The binding word is the address of the int that receives the index.
    void SyncBinding() override;
    void ResetState() override;
    void SetCaption(const char*) override {}
    void SetText(const char*) override {}
    void MoveTo(int x, int y) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void SetRect(int left, int top, int right, int bottom) override;
    void SetVisible(bool visible) override;
    void RenderBody() override;
    void HandleMessage() override;

private:
    struct SAnchor {
        int32_t x = 0; // the option's right edge
        int32_t y = 0; // its top
    };

    void ReadOwnLines();
    void LayoutOptions();
    void TakeAnchors();
    // Selection n - initial - 1 with its option pressed; -1 when the record's
    // index names no option.
    void SelectInitial(int32_t initial);
    int32_t FindReportingOption() const;
    void OnOptionReleased();
    void SetSelected(int32_t option);
    bool IsOption(int32_t index) const;

    uint32_t m_textWidth0 = 0; // the group's text size, measured at construction
    uint32_t m_textHeight0 = 0;
    int32_t m_selection = -1;
    std::vector<std::string> m_labels;
    std::vector<std::unique_ptr<Rendering::CText>> m_labelDrawables;
    uint32_t m_gap = 0;
    bool m_vertical = false;
    bool m_arrange = false;
    bool m_keepOnReset = false;
    std::vector<SAnchor> m_anchors;
    int32_t* m_boundSelection = nullptr; // not owned
};
