// The widget classes behind the class words of the toolkit's creator table.
#pragma once

class CGUIWindowCreators;

// Makes OpenGuiWindow and every parent build the widget classes: menus,
// tooltip menus, dialogs and the eleven child words.
void RegisterGuiWidgetClasses(CGUIWindowCreators& creators);
// The same for the toolkit's own table.
void RegisterGuiWidgetClasses();
