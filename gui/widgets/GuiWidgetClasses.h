// The widget classes behind the class words of the toolkit's creator table.
#pragma once

// Makes OpenGuiWindow and every parent build the widget classes: menus,
// tooltip menus, dialogs and the eleven child words.
void RegisterGuiWidgetClasses();
