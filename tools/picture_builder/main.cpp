// kv_picture_builder <installation folder> <content folder>: paints every
// generated picture of the installation from the content sources.
#include "tools/picture_builder/CPictureFolders.h"
#include "tools/picture_builder/EffectPictures.h"
#include "tools/picture_builder/GuiPictures.h"
#include "tools/picture_builder/HudPictures.h"
#include "tools/picture_builder/WidgetPictures.h"
#include "tools/picture_builder/LevelPictures.h"
#include "tools/picture_builder/MapMarkPictures.h"
#include "tools/picture_builder/SplashPictures.h"
#include "tools/picture_builder/StatusPictures.h"
#include "tools/picture_builder/TutorialPictures.h"
#include "tools/picture_builder/UnitPictures.h"

#include <iostream>
#include <string>

namespace {

// The name serves only the error message in main; the pointer is the work itself.
struct SPainter {
    const char* name;
    PictureBuilder::PainterFunction paint;
};

// Every table of pictures, painted in this order. A new table is one painter
// file exposing one function and one line here.
const SPainter Painters[] = {
    {"level maps, minimaps and fog sheets", PictureBuilder::PaintLevelPictures},
    {"path arrows and minimap symbols", PictureBuilder::PaintMapMarkPictures},
    {"effect sheets", PictureBuilder::PaintEffectPictures},
    {"unit and bridge sheets", PictureBuilder::PaintUnitPictures},
    {"status strip, owner flags and cargo marks", PictureBuilder::PaintStatusPictures},
    {"GUI theme pictures", PictureBuilder::PaintGuiPictures},
    {"GUI widget state pictures", PictureBuilder::PaintWidgetPictures},
    {"splash marks and the credits picture", PictureBuilder::PaintSplashPictures},
    {"tutorial pages", PictureBuilder::PaintTutorialPictures},
    {"controller flags, status light and unit side views", PictureBuilder::PaintHudPictures},
};

} // namespace

// Exit status 0 means that every painter succeeded, 1 that a painter reported failure and 2 that
// the argument count was wrong.
int main(int argc, char** argv)
{
    // argc counts the program name too, so two folders make three.
    if (argc != 3) {
        std::cerr << "usage: kv_picture_builder <installation folder> <content folder>\n";
        return 2;
    }
    const PictureBuilder::CPictureFolders folders(argv[1], argv[2]);
    // The first failure ends the run. Painters further down the table are then not called, while
    // those above it have already done their work.
    for (const SPainter& painter : Painters) {
        // A fresh string for each painter, so a message can only come from the painter that has
        // just run.
        std::string error;
        if (!painter.paint(folders, error)) {
            // The program name and the table's name go in front, since the painter's own message
            // need not say which group of pictures it concerns.
            std::cerr << "kv_picture_builder: " << painter.name << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}
