// What the widget classes share: the names with a meaning of their own,
// the focus tests of the button rules, and drawing a text in the state's
// colour into a window's body node.
#pragma once

#include "engine/core/GwidHash.h"

#include <cstdint>
#include <memory>
#include <string>

class CGUIBasicWindow;
class CGUIChildWindow;
namespace Rendering {
class CText;
}

namespace Widgets {

// The id of a name, hashed once per name.
GWID SliderId();      // "GWID_COMMONBUTTON_SLIDER": moves vertically
GWID SliderRoundId(); // "GWID_COMMONBUTTON_SLIDERROUND": moves horizontally
GWID CloseButtonId();
GWID OkButtonId();
GWID CancelButtonId();
GWID SpinBarId();
GWID ScrollTextId();

// Another window is the focus window.
bool IsFocusTaken(const CGUIBasicWindow* window);
// Another window is the focus window and holds the left button.
bool IsFocusHeld(const CGUIBasicWindow* window);
bool IsOwnedByRadioGroup(const CGUIChildWindow* window);

// The toolkit's theme folder of a kind of window (EGuiThemeFolder).
const char* ThemeFolder(int folder);

// Draws string with text at (x, y) screen pixels, relative to the window's
// corner, in the text colour of its state, into its body node. Nothing
// without a renderer.
void DrawWindowText(const CGUIBasicWindow& window, Rendering::CText* text, const std::string& string, int x, int y);

} // namespace Widgets

namespace Widgets {

// The body node emptied and the picture of the current state alone put in
// (atlas frame, texture or colour), with no fall-back to state 0.
void DrawOwnStatePicture(const CGUIBasicWindow& window);
// The body node at the window's corner under the root node.
void PlaceWindowBody(const CGUIBasicWindow& window);

} // namespace Widgets

class CBitmapFont;

namespace Widgets {

// An empty text drawable in the font at depth 1000 (aligned top-left);
// null without a renderer.
std::unique_ptr<Rendering::CText> MakeWindowText(CBitmapFont* font);

} // namespace Widgets

namespace Widgets {

// A float cut toward zero as an int; NaN gives 0 and values beyond the int
// range its ends, so no conversion is undefined.
int32_t TruncToInt(float value);
// Gives a window the absolute rectangle: a child takes SetBounds relative
// to its record position.
void SetAbsoluteBounds(CGUIBasicWindow& window, int left, int top, int right, int bottom);

} // namespace Widgets
