// Small windows for the toolkit tests: a probe that logs what reaches it, a
// modal dialog, a tooltip menu with a countdown, and a button that hovers.
// They stand in for the widget classes, which the core must not need.
#pragma once

#include "gui/core/CGUIChildWindow.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/IGUITooltip.h"
#include "gui/core/SGUIState.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace GuiTest {

// "<name> dispatch" and "<name> handle", in the order they happened.
inline std::vector<std::string>& ProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

inline int& DeletedWindows()
{
    static int count = 0;
    return count;
}

// A top-level parent that logs; its dispatch answers takes.
class CProbeWindow : public CGUIParentWindow {
public:
    CProbeWindow(const char* name, const char* file)
        : CGUIBasicWindow(name, file)
        , CGUIParentWindow(name, file)
    {}
    ~CProbeWindow() override { ++DeletedWindows(); }

    bool DispatchToChild() override
    {
        ProbeLog().push_back(m_name + " dispatch");
        CGUIParentWindow::DispatchToChild();
        return takes;
    }
    void HandleMessage() override
    {
        ProbeLog().push_back(m_name + " handle");
        CGUIParentWindow::HandleMessage();
    }
    bool IsDialog() const override { return m_name.find("DIALOG") != std::string::npos; }
    bool IsModalDialog() const override { return m_name.find("MODAL") != std::string::npos; }

    bool takes = true;
};

// Shows itself once its countdown drops below 0.
class CTestTooltip : public CGUIParentWindow, public IGUITooltip {
public:
    CTestTooltip(const char* name, const char* file)
        : CGUIBasicWindow(name, file)
        , CGUIParentWindow(name, file)
    {}

    bool IsTooltipMenu() const override { return true; }
    IGUITooltip* AsTooltip() override { return this; }
    void SetContent(const STooltipContent& newContent) override { content = newContent; }
    float CountDown(float milliseconds) override { return content.countdown -= milliseconds; }
    void RestartCountdown() override { content.countdown = content.delay; }
    void HideMarkedRows() override { ++hiddenRows; }

    STooltipContent content;
    int hiddenRows = 0;
};

// Becomes the hovered focus window when the mouse comes onto it and the
// pressed, held one on a press; a child's own handler otherwise.
class CHoverButton : public CGUIChildWindow {
public:
    CHoverButton(CGUIBasicWindow* owner, const char* name, const char* file)
        : CGUIBasicWindow(name, file)
        , CGUIChildWindow(owner, name, file)
    {}
    ~CHoverButton() override { ++DeletedWindows(); }

    void HandleMessage() override
    {
        ProbeLog().push_back(m_name + " handle");
        SGUIState& state = GetGuiState();
        switch (state.currentMessage) {
        case GuiMouseMove:
            state.focusWindow = this;
            if (m_state != 2 && m_held == 0) {
                SetState(2);
            }
            break;
        case GuiLeftDown:
            state.focusWindow = this;
            m_held = 1;
            SetState(1);
            break;
        default: CGUIChildWindow::HandleMessage(); break;
        }
    }
};

template <class T>
std::unique_ptr<CGUIBasicWindow> Make(CGUIBasicWindow* owner, const char* name, const char* file)
{
    if constexpr (std::is_constructible_v<T, CGUIBasicWindow*, const char*, const char*>) {
        return std::make_unique<T>(owner, name, file);
    } else {
        return std::make_unique<T>(name, file);
    }
}

} // namespace GuiTest
