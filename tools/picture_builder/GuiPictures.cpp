/*
 * Paints the theme's button, panel and soft-edge pictures from fixed colours and sizes, with no
 * input file. The painters share no state: each fills its own canvas and hands it to the folders
 * object to be written. They run in a fixed order joined by &&, so the first failed write skips
 * the rest and leaves its message in the error text.
 */
#include "tools/picture_builder/GuiPictures.h"

#include "tools/picture_builder/CCanvas.h"

namespace PictureBuilder {

namespace {

// One look per button state: 0 normal, 1 pressed, 2 hovered, 3 disabled.
struct SButtonLook {
    SColor top;
    SColor bottom;
    SColor rim;
};

// Indexed by state, in step with ButtonNames: reordering one without the other would write a look
// under the wrong file name. The pressed look runs from dark to light, the reverse of the other
// three, so the plate seems pushed in.
constexpr SButtonLook ButtonLooks[4] = {
    {{96, 104, 72, 255}, {58, 64, 42, 255}, {178, 170, 120, 255}},
    {{46, 52, 34, 255}, {82, 90, 60, 255}, {220, 200, 110, 255}},
    {{128, 138, 96, 255}, {78, 86, 56, 255}, {240, 226, 150, 255}},
    {{92, 92, 88, 255}, {66, 66, 64, 255}, {120, 120, 114, 255}},
};

constexpr const char* ButtonNames[4] = {
    "graphics/gui/buttons/button_normal.png", "graphics/gui/buttons/button_pressed.png",
    "graphics/gui/buttons/button_hover.png", "graphics/gui/buttons/button_disabled.png"};

// A bevelled plate: gradient body, a rim, a light upper and a dark lower edge.
void PaintButton(CCanvas& canvas, int top, const SButtonLook& look)
{
    const int w = GuiButtonWidth;
    const int h = GuiButtonHeight;
    canvas.FillRect(0, top, w, h, look.rim);
    // The body leaves a rim of 2 pixels. At a height of 48 it covers rows 2 to 45, so the dark
    // line at h - 3 = 45 lies on its last row.
    canvas.FillVerticalGradient(2, top + 2, w - 4, h - 4, look.top, look.bottom);
    canvas.FillRect(2, top + 2, w - 4, 1, {255, 255, 240, 90});
    canvas.FillRect(2, top + h - 3, w - 4, 1, {0, 0, 0, 110});
}

bool PaintButtons(const CPictureFolders& folders, std::string& error)
{
    for (int state = 0; state < 4; ++state) {
        CCanvas canvas(GuiButtonWidth, GuiButtonHeight);
        PaintButton(canvas, 0, ButtonLooks[state]);
        if (!folders.Write(canvas, ButtonNames[state], error)) {
            return false;
        }
    }
    // The same four states as frames of one column, top to bottom.
    CCanvas atlas(GuiButtonWidth, 4 * GuiButtonHeight);
    for (int state = 0; state < 4; ++state) {
        // The frames start at rows 0, 48, 96 and 144 of a canvas 192 high.
        PaintButton(atlas, state * GuiButtonHeight, ButtonLooks[state]);
    }
    return folders.Write(atlas, "graphics/gui/buttons/button_atlas.png", error);
}

// A dark panel inside a two-tone frame; stretched over a window.
bool PaintPanel(const CPictureFolders& folders, const char* path, SColor frame, SColor body, std::string& error)
{
    constexpr int Size = 128;
    CCanvas canvas(Size, Size);
    canvas.FillRect(0, 0, Size, Size, frame);
    canvas.FillRect(3, 3, Size - 6, Size - 6, {20, 22, 16, 255});
    // Halving gives the gradient's lower colour and keeps the alpha: {70, 78, 56, 235} becomes
    // {35, 39, 28, 235}. The casts are needed because the division yields int, which braces do not
    // narrow to uint8_t.
    const SColor shade = {static_cast<uint8_t>(body.r / 2), static_cast<uint8_t>(body.g / 2),
                          static_cast<uint8_t>(body.b / 2), body.a};
    canvas.FillVerticalGradient(5, 5, Size - 10, Size - 10, body, shade);
    return folders.Write(canvas, path, error);
}

// Opaque in the middle, fading to nothing at the rim.
bool PaintSoftEdge(const CPictureFolders& folders, std::string& error)
{
    constexpr int Size = 128;
    CCanvas canvas(Size, Size);
    // The radius of 64 just reaches the sides of the picture, where the alpha has dropped to 0.
    canvas.FillRadial(Size / 2, Size / 2, Size / 2, {250, 210, 90, 255}, {250, 120, 40, 0});
    return folders.Write(canvas, "graphics/gui/labelfields/soft_edge.png", error);
}

} // namespace

bool PaintGuiPictures(const CPictureFolders& folders, std::string& error)
{
    return PaintButtons(folders, error) &&
           PaintPanel(folders, "graphics/gui/menus/panel.png", {150, 140, 96, 255}, {70, 78, 56, 235}, error) &&
           PaintPanel(folders, "graphics/gui/dialogs/dialog_panel.png", {170, 150, 90, 255}, {64, 60, 52, 245},
                      error) &&
           PaintSoftEdge(folders, error);
}

} // namespace PictureBuilder
