// The widget gallery's scene, shared by the gallery program, the widget
// screenshots and the benchmark: the menu with one of every widget, filled
// with rows through the widgets' own messages.
#pragma once

#include "engine/core/GwidHash.h"
#include "gui/core/GuiDispatch.h"
#include "gui/core/GuiWindowStack.h"
#include "gui/widgets/buttons/CGUICommonButton.h"
#include "gui/widgets/lists/CGUITable.h"
#include "gui/widgets/scrollbars/CGUIScrollbarContainer.h"

#include <string>
#include <vector>

namespace WidgetGallery {

inline constexpr const char* MenuName = "GWID_MENU_GALLERY";

// Every widget of the gallery menu, as the RECT lines name them.
inline const std::vector<const char*>& WidgetNames()
{
    static const std::vector<const char*> names = {"GWID_SIMPLEBUTTON_GALLERY",
                                                   "GWID_COMMONBUTTON_GALLERY",
                                                   "GWID_CHECKBUTTON_GALLERY",
                                                   "GWID_LABELFIELD_GALLERYSPIN",
                                                   "GWID_SCROLLBAR_GALLERY",
                                                   "GWID_SCROLLBARCONTAINER_GALLERY",
                                                   "GWID_RADIOGROUP_GALLERY",
                                                   "GWID_SIMPLEBUTTON_GALLERYRADIO1",
                                                   "GWID_SIMPLEBUTTON_GALLERYRADIO2",
                                                   "GWID_SIMPLEBUTTON_GALLERYRADIO3",
                                                   "GWID_TABLE_GALLERY",
                                                   "GWID_LISTFIELD_GALLERY",
                                                   "GWID_PROGRESSBAR_GALLERYCOLOUR",
                                                   "GWID_PROGRESSBAR_GALLERYPICTURE",
                                                   "GWID_EDITFIELD_GALLERY"};
    return names;
}

inline CGUIBasicWindow* FindWidget(const char* name)
{
    return FindGuiWindow(GwidHash(name));
}

// Opens the gallery menu and fills the list field, the table and the
// container's rows; the texts live in the widgets afterwards.
inline CGUIBasicWindow* OpenGallery(int listRows, int tableRows)
{
    (void)OpenGuiWindow(GwidHash(MenuName), MenuName);
    CGUIBasicWindow* list = FindWidget("GWID_LISTFIELD_GALLERY");
    for (int row = 1; list != nullptr && row <= listRows; ++row) {
        const std::string text = "Meldung " + std::to_string(row) + ": Nachschub eingetroffen";
        SendToGuiWindow(list, 2316, reinterpret_cast<Os::WPARAM>(text.c_str()), 0, nullptr);
    }
    CGUIBasicWindow* table = FindWidget("GWID_TABLE_GALLERY");
    for (int row = 1; table != nullptr && row <= tableRows; ++row) {
        const std::string unit = "Kompanie " + std::to_string(row);
        const std::string count = std::to_string(row * 3);
        const CGUITable::ColumnTexts texts = {unit.c_str(), count.c_str()};
        SendToGuiWindow(table, 2321, reinterpret_cast<Os::WPARAM>(&texts), 0, nullptr);
    }
    if (auto* container = dynamic_cast<CGUIScrollbarContainer*>(FindWidget("GWID_SCROLLBARCONTAINER_GALLERY"))) {
        for (std::size_t row = 0; row < container->GetRowCount(); ++row) {
            container->GetRow(row)->SetText(("Zeile " + std::to_string(row + 1)).c_str());
        }
    }
    return FindWidget(MenuName);
}

} // namespace WidgetGallery
