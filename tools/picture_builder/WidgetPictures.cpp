/*
 * Paints the pictures of the dialog controls and writes them to fixed paths. Controls that react
 * to the mouse share one plate painter, driven by a table of colours per state, and larger
 * backgrounds share a flat panel with a rim. The groups run one after another, and the first
 * failed write ends the whole run, leaving the pictures already written in place.
 */
#include "tools/picture_builder/WidgetPictures.h"

#include "tools/picture_builder/CCanvas.h"

#include <array>

namespace PictureBuilder {

namespace {

// Per state 0 normal, 1 pressed, 2 hovered, 3 disabled: an olive plate.
struct SPlateLook {
    SColor top;
    SColor bottom;
    SColor rim;
};

// Indexed by state. The pressed plate runs from dark to light, the reverse of the others, which
// makes it look pushed in.
constexpr SPlateLook PlateLooks[4] = {
    {{104, 112, 78, 255}, {60, 66, 44, 255}, {186, 176, 122, 255}},
    {{48, 54, 36, 255}, {86, 94, 62, 255}, {226, 204, 112, 255}},
    {{136, 146, 102, 255}, {82, 90, 58, 255}, {244, 230, 154, 255}},
    {{94, 94, 90, 255}, {68, 68, 66, 255}, {124, 124, 118, 255}},
};

// Same order as PlateLooks, since one index picks both the colours and the word in the file name.
constexpr const char* StateWords[4] = {"normal", "pressed", "hover", "disabled"};

constexpr SColor Ink = {236, 226, 190, 255};
constexpr SColor DisabledInk = {150, 150, 144, 255};

// The rim fills the whole plate first, and the gradient then leaves 2 pixels of it showing on
// every side. The two thin translucent lines lie on the first and last inner rows, for a height of
// 40 rows 2 and 37, and must follow the gradient to be seen.
void PaintPlate(CCanvas& canvas, int width, int height, const SPlateLook& look)
{
    canvas.FillRect(0, 0, width, height, look.rim);
    canvas.FillVerticalGradient(2, 2, width - 4, height - 4, look.top, look.bottom);
    canvas.FillRect(2, 2, width - 4, 1, {255, 255, 240, 90});
    canvas.FillRect(2, height - 3, width - 4, 1, {0, 0, 0, 110});
}

// A dark panel with a light rim: the backgrounds of the larger widgets.
void PaintPanel(CCanvas& canvas, int width, int height, SColor fill, SColor rim)
{
    // Filled whole and then covered 2 pixels further in, so what stays visible is the rim.
    canvas.FillRect(0, 0, width, height, rim);
    canvas.FillRect(2, 2, width - 4, height - 4, fill);
}

bool Write(const CPictureFolders& folders, const CCanvas& canvas, const std::string& path, std::string& error)
{
    return folders.Write(canvas, path, error);
}

bool PaintButtons(const CPictureFolders& folders, std::string& error)
{
    for (int state = 0; state < 4; ++state) {
        CCanvas canvas(160, 40);
        PaintPlate(canvas, 160, 40, PlateLooks[state]);
        if (!Write(folders, canvas, std::string("graphics/gui/buttons/btn_") + StateWords[state] + ".png", error)) {
            return false;
        }
    }
    return true;
}

bool PaintChecks(const CPictureFolders& folders, std::string& error)
{
    // look is an index into PlateLooks; off and on share the normal plate and differ only by the
    // tick.
    struct SCheck {
        const char* name;
        int look;
        bool mark;
    };
    constexpr SCheck checks[] = {{"off", 0, false}, {"on", 0, true}, {"disabled", 3, false}};
    for (const SCheck& check : checks) {
        CCanvas canvas(32, 32);
        PaintPlate(canvas, 32, 32, PlateLooks[check.look]);
        if (check.mark) {
            // The stroke runs from the left end down to the corner at 13, 23 and up to the right
            // end.
            const SPoint tick[] = {{7, 16}, {13, 23}, {25, 9}};
            canvas.StrokePolyline(tick, 4, Ink);
        }
        if (!Write(folders, canvas, std::string("graphics/gui/buttons/check_") + check.name + ".png", error)) {
            return false;
        }
    }
    return true;
}

bool PaintArrows(const CPictureFolders& folders, std::string& error)
{
    struct SArrow {
        const char* name;
        std::array<SPoint, 3> points; // in a 20 x 20 picture
    };
    const SArrow arrows[] = {{"up", {{{4, 14}, {10, 5}, {16, 14}}}},
                             {"down", {{{4, 6}, {10, 15}, {16, 6}}}},
                             {"left", {{{14, 4}, {5, 10}, {14, 16}}}},
                             {"right", {{{6, 4}, {15, 10}, {6, 16}}}}};
    for (const SArrow& arrow : arrows) {
        // Four directions in four states give 16 pictures. The triangle keeps its place in all
        // states; only plate and ink change.
        for (int state = 0; state < 4; ++state) {
            CCanvas canvas(20, 20);
            PaintPlate(canvas, 20, 20, PlateLooks[state]);
            canvas.FillPolygon(arrow.points, state == 3 ? DisabledInk : Ink);
            const std::string path =
                std::string("graphics/gui/buttons/arrow_") + arrow.name + "_" + StateWords[state] + ".png";
            if (!Write(folders, canvas, path, error)) {
                return false;
            }
        }
    }
    return true;
}

bool PaintSlidersAndClose(const CPictureFolders& folders, std::string& error)
{
    CCanvas vertical(20, 20);
    // Both handles use the brighter hovered plate, as they have a single picture instead of one
    // per state.
    PaintPlate(vertical, 20, 20, PlateLooks[2]);
    // The grip mark lies across the direction of travel, a flat bar for the vertical slider and an
    // upright one for the horizontal. At 10 by 2 pixels from 5, 9 it is centred on the 20 pixel
    // plate.
    vertical.FillRect(5, 9, 10, 2, Ink);
    CCanvas horizontal(20, 20);
    PaintPlate(horizontal, 20, 20, PlateLooks[2]);
    horizontal.FillRect(9, 5, 2, 10, Ink);
    if (!Write(folders, vertical, "graphics/gui/buttons/slider_v.png", error) ||
        !Write(folders, horizontal, "graphics/gui/buttons/slider_h.png", error)) {
        return false;
    }
    // The numbers are PlateLooks indices, normal and hovered; the close button has no pressed or
    // disabled picture.
    for (int look : {0, 2}) {
        CCanvas close(24, 24);
        PaintPlate(close, 24, 24, PlateLooks[look]);
        const SPoint first[] = {{7, 7}, {17, 17}};
        const SPoint second[] = {{17, 7}, {7, 17}};
        close.StrokePolyline(first, 3, Ink);
        close.StrokePolyline(second, 3, Ink);
        const std::string path =
            look == 0 ? "graphics/gui/buttons/close_normal.png" : "graphics/gui/buttons/close_hover.png";
        if (!Write(folders, close, path, error)) {
            return false;
        }
    }
    return true;
}

bool PaintBackgrounds(const CPictureFolders& folders, std::string& error)
{
    struct SPanel {
        const char* path;
        int width;
        int height;
        SColor fill;
        SColor rim;
    };
    constexpr SColor rim = {150, 140, 96, 255};
    // A new background needs only a row here. The separator has the same colour twice because, at
    // 2 pixels wide, the rim already fills it.
    constexpr SPanel panels[] = {
        {"graphics/gui/scrollbars/track_v.png", 20, 200, {34, 38, 28, 255}, {80, 84, 60, 255}},
        {"graphics/gui/scrollbars/track_h.png", 200, 20, {34, 38, 28, 255}, {80, 84, 60, 255}},
        {"graphics/gui/dialogs/dialog_bg.png", 600, 260, {40, 44, 32, 240}, rim},
        {"graphics/gui/menus/tooltip_bg.png", 320, 200, {24, 26, 20, 230}, rim},
        {"graphics/gui/listfields/list_bg.png", 300, 200, {30, 34, 26, 255}, rim},
        {"graphics/gui/tables/table_bg.png", 300, 200, {30, 34, 26, 255}, rim},
        {"graphics/gui/tables/sep.png", 2, 200, {186, 176, 122, 255}, {186, 176, 122, 255}},
        {"graphics/gui/radiogroups/radio_bg.png", 300, 140, {36, 40, 30, 255}, rim},
        {"graphics/gui/edit_bg.png", 300, 40, {16, 18, 14, 255}, rim},
    };
    for (const SPanel& panel : panels) {
        CCanvas canvas(panel.width, panel.height);
        PaintPanel(canvas, panel.width, panel.height, panel.fill, panel.rim);
        if (!Write(folders, canvas, panel.path, error)) {
            return false;
        }
    }
    // The bar has no rim, so it is painted directly instead of through the panel table. Its result
    // is also the result of the whole group.
    CCanvas fill(300, 20);
    fill.FillVerticalGradient(0, 0, 300, 20, {214, 170, 60, 255}, {150, 104, 26, 255});
    return Write(folders, fill, "graphics/gui/progress_fill.png", error);
}

} // namespace

bool PaintWidgetPictures(const CPictureFolders& folders, std::string& error)
{
    // && stops at the first group that fails, so the error text is not overwritten by a later one.
    return PaintButtons(folders, error) && PaintChecks(folders, error) && PaintArrows(folders, error) &&
           PaintSlidersAndClose(folders, error) && PaintBackgrounds(folders, error);
}

} // namespace PictureBuilder
