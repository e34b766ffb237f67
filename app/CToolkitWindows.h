// The mediator's window operations on the real GUI toolkit.
#pragma once

#include "app/IGuiWindows.h"

namespace Korvath::Game::Gui {

class CToolkitWindows final : public IGuiWindows {
public:
    void Open(GWID id, const char* name) override;
    void Close(GWID id, bool discard) override;
    bool IsOpen(GWID id) const override;
    bool Exists(GWID id) const override;
    std::string GetName(GWID id) const override;
    int GetState(GWID id) const override;
    void SetState(GWID id, int state) override;
    void SetText(GWID id, const std::string& text) override;
    void SetVisible(GWID id, bool visible) override;
    float GetScrollValue(GWID id) const override;
    void SetScrollValue(GWID id, float value) override;
    void ShowMessageDialog(GWID id, const std::string& text, int32_t value) override;
    int32_t GetDialogValue(GWID id) const override;
    void SendCommand(GWID button) override;
    void GetMainWindowSize(int& width, int& height) const override;
};

} // namespace Korvath::Game::Gui
