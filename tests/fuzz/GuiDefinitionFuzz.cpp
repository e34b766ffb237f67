// Feeds arbitrary bytes as GUI definition files: the reader fills fields of
// every type from them, and a menu with its children is built from them,
// without reading or writing out of bounds, looping or trapping on
// arithmetic.
#include "gui/core/CGUIDefinitionReader.h"
#include "gui/core/CGUIParentWindow.h"
#include "gui/core/SGUIState.h"
#include "tests/fuzz/CFuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

Fuzz::CFuzzFolder* g_folder = nullptr;

void ReadEveryType(const std::string& path, unsigned skip)
{
    int32_t integer = 0;
    uint32_t unsignedValue = 0;
    int16_t shortValue = 0;
    int32_t longValue = 0;
    uint32_t unsignedLong = 0;
    float single = 0.0f;
    double doubleValue = 0.0;
    GuiRect rect = {};
    GuiPoint point = {};
    std::string text;
    bool flag = false;
    // One reader for all runs: a missing record is told once, not every run.
    static CGUIDefinitionReader reader;
    reader.SetFields("T_INT T_UINT T_SHORT T_LONG T_ULONG T_FLOAT T_DOUBLE T_RECT T_POINT T_PCHAR T_BOOL",
                     {&integer,
                      &unsignedValue,
                      &shortValue,
                      &longValue,
                      &unsignedLong,
                      &single,
                      &doubleValue,
                      &rect,
                      &point,
                      {&text, 63},
                      &flag});
    (void)reader.ReadRecord("GWID_MENU_LOADING", path.c_str(), skip);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static Fuzz::CFuzzFolder folder;
    g_folder = &folder;
    std::filesystem::create_directories(folder.PathOf("ini/gui"));
    // Windows read "./ini/gui/<file>".
    std::filesystem::current_path(folder.PathOf(""));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One file serves the menu and the children it names.
    for (const char* file : {"NewMenues.txt", "LabelFields.txt", "SimpleButtons.txt"}) {
        (void)g_folder->Write(std::string("ini/gui/") + file, data, size);
    }
    const std::string path = g_folder->PathOf("ini/gui/NewMenues.txt");
    ReadEveryType(path, size > 0 ? data[0] % 24 : 0);
    {
        const auto menu = std::make_unique<CGUIParentWindow>("GWID_MENU_LOADING", "NewMenues.txt");
        menu->LayoutText();
        menu->MoveTo(menu->GetLeft() + 7, menu->GetTop() - 3);
    }
    // Every font name read would stay registered otherwise.
    GetGuiState().fonts.clear();
    return 0;
}
