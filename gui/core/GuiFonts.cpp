/*
 * Keeps the fonts of the GUI state under a text key; CreateGuiFont fills an entry once, and the
 * lookups build the same key again to find it.
 */
#include "gui/core/GuiFonts.h"

#include "engine/rendering/CRenderer.h"
#include "gui/core/CGUIDrawHelper.h"
#include "gui/core/GuiToolkit.h"
#include "gui/core/SGUIState.h"

std::string MakeGuiFontKey(const SGUIFontDescription& description)
{
    static constexpr const char* StyleSuffixes[] = {"", "_bold", "_italic", "_bolditalic"};
    const bool known = description.style >= 0 && description.style <= 3;
    // Style 1 of "Arial" in size 16 gives "Arial_bold16". A style outside 0 to 3 gets no suffix
    // and so shares the key of style 0.
    const char* suffix = known ? StyleSuffixes[description.style] : "";
    return description.name + suffix + std::to_string(description.size);
}

void CreateGuiFont(const SGUIFontDescription& description)
{
    AssertGuiThread();
    SGUIState& state = GetGuiState();
    const std::string key = MakeGuiFontKey(description);
    if (state.fonts.count(key) != 0) {
        return;
    }
    Rendering::CRenderer* renderer = state.drawHelper ? state.drawHelper->GetRenderer() : nullptr;
    // Without a draw helper the key is stored with a null font and is not tried again, so the
    // helper has to exist first.
    state.fonts[key] = {description, renderer ? renderer->GetFont(key) : nullptr};
}

CBitmapFont* FindGuiFont(const SGUIFontDescription& description)
{
    const SGUIState& state = GetGuiState();
    const auto entry = state.fonts.find(MakeGuiFontKey(description));
    return entry == state.fonts.end() ? nullptr : entry->second.font;
}

bool IsGuiFontRegistered(const SGUIFontDescription& description)
{
    return GetGuiState().fonts.count(MakeGuiFontKey(description)) != 0;
}
