// The state pictures of the GUI widgets: buttons, check boxes, step arrows,
// scrollbar thumbs and tracks, close buttons, and the backgrounds of
// dialogs, tooltips, list fields, tables, radio groups, edit fields and the
// progress fill. Painted at the size the widgets' records give them, with
// fixed colours and no text.
#pragma once

#include "tools/picture_builder/CPictureFolders.h"

#include <string>

namespace PictureBuilder {

bool PaintWidgetPictures(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
