// A top-level window read from "Dialogs.txt": options, unit information,
// mission end, tutorial steps and the message boxes. A modal dialog takes
// every mouse message while it is at the front; a dialog that reacts to its
// buttons closes itself on close, OK and cancel and reports OK and cancel
// to the application (2327). Drawn like a menu with a header.
#pragma once

#include "gui/core/CGUIParentWindow.h"
#include "gui/widgets/windows/CHeaderStrip.h"

class CGUIDialog : public CGUIParentWindow {
public:
    // Puts itself at the front of the window stack; a modal dialog takes
    // the capture.
    explicit CGUIDialog(const char* name);

    bool IsDialog() const override { return true; }
    bool IsModalDialog() const override { return m_modal; }
    void RenderBody() override;
    void HandleMessage() override;

    void SetModal(bool modal) { m_modal = modal; }
    // The application's number kept with the dialog (a result code, the
    // asking element's id).
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }
    // The button of the last report; 0 at the start of every message.
    GWID GetLastReportedButton() const { return m_lastReportedButton; }

private:
    static int32_t ReadOwnLines(CGUIDialog& dialog);
    void MakeUnitInfoClones();
    void HandleReport();
    void CloseSelf();

    bool m_reactsToButtons = false;
    bool m_modal = false;
    int32_t m_unusedNumber = 0; // line 20 + n: kept, not used
    GWID m_lastReportedButton = 0;
    int32_t m_value = 0;
    Widgets::CHeaderStrip m_header;
};

// Opens one of "GWID_DIALOG_MESSAGE_ERROR", "_WARNING" and "_QUESTION" with
// its text and caption, modal and not draggable; any other id does nothing.
// Always 0.
int ShowGuiMessageDialog(GWID id, const char* text, const char* caption, int32_t value);
