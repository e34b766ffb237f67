// A menu that shows a tooltip: it owns a pool of label fields (from its
// record and cloned from generic templates) and arranges the ones a content
// row names each time it is filled. The children queue holds the active
// elements, the ones drawn and hit; the pool owns every element.
#pragma once

#include "gui/core/IGUITooltip.h"
#include "gui/core/STooltipContent.h"
#include "gui/widgets/windows/CGUIBasicMenuWindow.h"

#include <memory>
#include <vector>

class CGUILabelField;

class CGUITooltipMenuWindow : public CGUIBasicMenuWindow, public IGUITooltip {
public:
    explicit CGUITooltipMenuWindow(const char* name);
    ~CGUITooltipMenuWindow() override;

    bool IsTooltipMenu() const override { return true; }
    IGUITooltip* AsTooltip() override { return this; }

    // Takes position, delay, countdown and rows, and arranges the rows.
    void SetContent(const STooltipContent& content) override;
    float CountDown(float milliseconds) override;
    void RestartCountdown() override;
    void HideMarkedRows() override;

    // The pool element of the id goes to the front of the active elements
    // (once, also when it was active already); null when the pool lacks it.
    CGUIBasicWindow* ActivateChild(GWID id);
    std::size_t GetPoolSize() const { return m_pool.size(); }

private:
    struct SLine {
        int32_t x = 0;
        int32_t y = 0;
    };

    void MakeClones();
    void AddClones(const char* templateName, int count, bool secondAlignment3);
    void AddClone(const char* templateName, int number, bool secondAlignment3);
    void FillElement(CGUILabelField& element, const STooltipRow& row);
    void PlaceElement(CGUILabelField& element, const STooltipRow& row, SLine& line);
    bool FitsItsRows() const;
    void FitRowToText(CGUILabelField& element) const;
    void FitToContent(const SLine& line);

    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_delay = 0.0f;     // ms
    float m_countdown = 0.0f; // ms
    std::vector<STooltipRow> m_rows;
    uint32_t m_recordWidth = 0;                           // the widest a tooltip that fits its rows grows
    std::vector<std::unique_ptr<CGUIBasicWindow>> m_pool; // clones first, then the record's children
};
