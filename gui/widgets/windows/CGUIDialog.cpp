/*
 * Builds a dialog from its record and turns the reports of its buttons into answers and closing.
 * HandleMessage sorts each message: for a modal dialog the mouse goes straight to the hit child,
 * and when the dialog reacts to buttons, a button report goes to HandleReport and the rest to the
 * parent class. ShowGuiMessageDialog opens one of the message boxes by id, fills its labels and
 * makes it modal.
 */
#include "gui/widgets/windows/CGUIDialog.h"

#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/core/SGUIState.h"
#include "gui/widgets/WidgetSupport.h"
#include "gui/widgets/labels/CGUILabelField.h"

#include <string>

namespace {
constexpr int32_t DialogAnswer = 2327;

// A range test, so every code lying between the two ends counts as a mouse code.
bool IsMouseCode(int32_t code)
{
    return code >= GuiMouseMove && code <= GuiRightUp;
}
}

// The flags must stay declared before m_header, because ReadOwnLines fills them inside the
// header's initialiser; declared after it, their default values would replace what was read. By
// the time the body runs, m_modal therefore holds the record's value.
CGUIDialog::CGUIDialog(const char* name)
    : CGUIBasicWindow(name, "Dialogs.txt")
    , CGUIParentWindow(name, "Dialogs.txt")
    , m_header(*this, ReadOwnLines(*this))
{
    LoadImages(Widgets::ThemeFolder(GuiFolderDialogs));
    if (m_modal) {
        GetGuiState().captureWindow = this;
    }
    m_lastReportedButton = 0;
    if (m_name == "GWID_DIALOG_UNITINFO") {
        MakeUnitInfoClones();
    }
}

// Runs before the header is made, after the front push.
int32_t CGUIDialog::ReadOwnLines(CGUIDialog& dialog)
{
    PushGuiWindowToFront(&dialog);
    int32_t header = 0;
    GetGuiDefinitionReader().SetFields("T_INT T_BOOL T_BOOL T_INT",
                                       {&header, &dialog.m_reactsToButtons, &dialog.m_modal, &dialog.m_unusedNumber});
    GetGuiDefinitionReader().ReadRecord(dialog.m_name.c_str(), dialog.m_definitionPath.c_str(),
                                        dialog.GetOwnLinesStart());
    return header;
}

// Makes 16 labels from one template record, named with the suffixes 1 to 16 so that each can be
// addressed by its own name.
void CGUIDialog::MakeUnitInfoClones()
{
    const char* templateName = "GWID_LABELFIELD_UNITINFODIALOGGENERIC";
    for (int i = 1; i <= 16; ++i) {
        auto clone = std::make_unique<CGUILabelField>(this, templateName, nullptr, true);
        clone->Rename(templateName + std::to_string(i));
        // The children queue holds plain pointers, so release() hands the label over to it.
        // Pushing at the front leaves number 16 first.
        m_children.push_front(clone.release());
    }
}

void CGUIDialog::RenderBody()
{
    m_header.Render(*this);
}

void CGUIDialog::HandleMessage()
{
    m_lastReportedButton = 0;
    SGUIState& gui = GetGuiState();
    const int32_t code = gui.currentMessage;
    // Only the mouse goes to the hit child: the children's own reports
    // (2307) must reach steps below, or no button of a modal dialog works.
    if (m_modal && IsMouseCode(code)) {
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            CGUIBasicWindow* child = m_children[i];
            // The first hit child in queue order takes the message alone. A mouse message that
            // hits no child ends at the return below the loop and never reaches the parent class.
            if (child->IsHit()) {
                // A child that is itself a parent passes the message on to one of its own
                // children.
                if (child->IsParent()) {
                    child->DispatchToChild();
                } else {
                    child->HandleMessage();
                }
                return;
            }
        }
        return;
    }
    // Without button reactions, reports and other messages stop here; a left release only clears
    // the held mark and state of the focus window.
    if (!m_reactsToButtons) {
        if (code == GuiLeftUp && gui.focusWindow != nullptr) {
            gui.focusWindow->SetHeld(0);
            gui.focusWindow->SetState(0);
        }
        return;
    }
    if (code == GuiButtonReport) {
        HandleReport();
        return;
    }
    CGUIParentWindow::HandleMessage();
}

// The report carries the button's id in word and the mouse code that caused it in value. Buttons
// other than close, OK and cancel only leave their id in m_lastReportedButton.
void CGUIDialog::HandleReport()
{
    const SGUIState& gui = GetGuiState();
    const auto button = static_cast<GWID>(gui.word);
    const auto mouse = static_cast<int32_t>(gui.value);
    m_lastReportedButton = button;
    if (button == Widgets::CloseButtonId()) {
        if (mouse == GuiLeftUp) {
            CloseSelf();
        }
        if (m_modal) {
            ReleaseGuiCapture();
        }
    } else if (button == Widgets::OkButtonId()) {
        // OK acts on the release alone. The answer names the dialog by m_id and the button by its
        // id, and CloseSelf comes last because it closes the very window this method runs on.
        if (mouse == GuiLeftUp) {
            NotifyGuiMainWindow(DialogAnswer, m_id, static_cast<Os::LPARAM>(button));
            if (m_modal) {
                ReleaseGuiCapture();
            }
            CloseSelf();
        }
    } else if (button == Widgets::CancelButtonId()) {
        NotifyGuiMainWindow(DialogAnswer, m_id, static_cast<Os::LPARAM>(button));
        if (mouse == GuiLeftUp) {
            CloseSelf();
            if (m_modal) {
                ReleaseGuiCapture();
            }
        }
    }
}

void CGUIDialog::CloseSelf()
{
    CloseGuiWindowByAddress(this);
}

// Looks the id up by hashing each dialog name in the table, since opening needs the name as well
// as the id. The caption label has the same name in every box, while the text label comes from the
// table.
int ShowGuiMessageDialog(GWID id, const char* text, const char* caption, int32_t value)
{
    struct SMessageBox {
        const char* dialog;
        const char* textLabel;
    };
    static const SMessageBox boxes[] = {
        {"GWID_DIALOG_MESSAGE_ERROR", "GWID_LABELFIELD_MESSAGEDIALOG_ERROR_TEXT"},
        {"GWID_DIALOG_MESSAGE_WARNING", "GWID_LABELFIELD_MESSAGEDIALOG_WARNING_TEXT"},
        {"GWID_DIALOG_MESSAGE_QUESTION", "GWID_LABELFIELD_MESSAGEDIALOG_QUESTION_TEXT"},
        {"GWID_DIALOG_MESSAGE_LASTMISSION", "GWID_LABELFIELD_MESSAGEDIALOG_QUESTION_TEXT"},
    };
    for (const SMessageBox& box : boxes) {
        if (GwidHash(box.dialog) != id) {
            continue;
        }
        OpenGuiWindow(id, box.dialog);
        // The window is fetched by id after opening; when none is found, or it is not a
        // CGUIDialog, nothing is filled in.
        auto* dialog = dynamic_cast<CGUIDialog*>(FindGuiWindow(id));
        if (dialog == nullptr) {
            return 0;
        }
        if (CGUIBasicWindow* label = dialog->FindChild(GwidHash(box.textLabel))) {
            label->SetText(text);
        }
        if (CGUIBasicWindow* label = dialog->FindChild(GwidHash("GWID_LABELFIELD_MESSAGEDIALOG_CAPTION_TEXT"))) {
            label->SetText(caption);
        }
        dialog->SetValue(value);
        // From here on HandleMessage takes its modal branch for mouse messages.
        dialog->SetModal(true);
        dialog->SetDraggable(false);
        return 0;
    }
    return 0;
}
