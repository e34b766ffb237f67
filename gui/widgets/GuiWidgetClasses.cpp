/*
 * Ties the class words of the creator table to functions that make the widgets. The makers share
 * one signature, so top-level windows ignore the owner they are handed and no maker uses the file
 * argument. Each returns a unique_ptr, which leaves the new window with the caller. The overload
 * without arguments passes the toolkit's own table to the other one.
 */
#include "gui/widgets/GuiWidgetClasses.h"

#include "gui/core/CGUIWindowCreators.h"
#include "gui/widgets/buttons/CGUICheckButton.h"
#include "gui/widgets/buttons/CGUICommonButton.h"
#include "gui/widgets/buttons/CGUISimpleButton.h"
#include "gui/widgets/fields/CGUIEditField.h"
#include "gui/widgets/fields/CGUIProgressBar.h"
#include "gui/widgets/labels/CGUILabelField.h"
#include "gui/widgets/lists/CGUIListField.h"
#include "gui/widgets/lists/CGUIRadioGroup.h"
#include "gui/widgets/lists/CGUITable.h"
#include "gui/widgets/scrollbars/CGUIScrollbarContainer.h"
#include "gui/widgets/windows/CGUIDialog.h"
#include "gui/widgets/windows/CGUITooltipMenuWindow.h"

namespace {

template <typename Window>
std::unique_ptr<CGUIBasicWindow> MakeTopLevel(CGUIBasicWindow* /*owner*/, const char* name, const char* /*file*/)
{
    return std::make_unique<Window>(name);
}

// The file argument is dropped, so the widget class settles its own definition file, as
// CGUICheckButton does with "CheckButtons.txt".
template <typename Window>
std::unique_ptr<CGUIBasicWindow> MakeChild(CGUIBasicWindow* owner, const char* name, const char* /*file*/)
{
    return std::make_unique<Window>(owner, name);
}

// Labels made by parents draw wrapped.
std::unique_ptr<CGUIBasicWindow> MakeLabel(CGUIBasicWindow* owner, const char* name, const char* /*file*/)
{
    return std::make_unique<CGUILabelField>(owner, name, nullptr, true);
}

} // namespace

void RegisterGuiWidgetClasses()
{
    RegisterGuiWidgetClasses(GetGuiWindowCreators());
}

// CGUIElementButton gets no word here, so these registrations do not let a table's header button
// be made by word.
void RegisterGuiWidgetClasses(CGUIWindowCreators& creators)
{
    creators.Register("MENU_TOOLTIP", MakeTopLevel<CGUITooltipMenuWindow>);
    creators.Register("MENU", MakeTopLevel<CGUIBasicMenuWindow>);
    creators.Register("DIALOG", MakeTopLevel<CGUIDialog>);
    creators.Register("SimpleButton", MakeChild<CGUISimpleButton>);
    // Needs its own maker because the label's constructor is given two arguments more than
    // MakeChild passes.
    creators.Register("LabelField", MakeLabel);
    creators.Register("EditField", MakeChild<CGUIEditField>);
    creators.Register("CommonButton", MakeChild<CGUICommonButton>);
    creators.Register("ProgressBar", MakeChild<CGUIProgressBar>);
    creators.Register("ListField", MakeChild<CGUIListField>);
    creators.Register("RadioGroup", MakeChild<CGUIRadioGroup>);
    creators.Register("Table", MakeChild<CGUITable>);
    creators.Register("ScrollBarContainer", MakeChild<CGUIScrollbarContainer>);
    creators.Register("ScrollBar", MakeChild<CGUIScrollbar>);
    creators.Register("CheckButton", MakeChild<CGUICheckButton>);
}
