// The toolkit's font registry: one bitmap font per key of name, style and
// size, made by the renderer on first request and never replaced.
#pragma once

#include "gui/core/SGUIFontDescription.h"

#include <string>

class CBitmapFont;

// Name, then "" / "_bold" / "_italic" / "_bolditalic" by style, then the size.
std::string MakeGuiFontKey(const SGUIFontDescription& description);

// Registers the font of the description's key unless the key is taken.
void CreateGuiFont(const SGUIFontDescription& description);

// The registered font of the description's key; null when the key is not
// registered or there is no renderer (the renderer's cache owns the font).
CBitmapFont* FindGuiFont(const SGUIFontDescription& description);

// Whether the key is registered at all (with or without a font).
bool IsGuiFontRegistered(const SGUIFontDescription& description);
