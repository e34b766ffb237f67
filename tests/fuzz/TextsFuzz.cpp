// Feeds arbitrary bytes to the reader of the texts file (lines of
// "KEY:TEXT" in Windows-1252), then looks texts up.
#include "engine/localization/CLocalizationManager.h"
#include "tests/fuzz/CFuzzFolder.h"

#include <cstddef>
#include <cstdint>

namespace {

Fuzz::CFuzzFolder g_folder;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = g_folder.Write("loka.txt", data, size);
    Localization::CLocalizationManager& texts = Localization::CLocalizationManager::GetInstance();
    texts.LoadTexts(path.c_str());
    static_cast<void>(texts.GetText(L"ID_CAPTURE_SUCCESS"));
    static_cast<void>(texts.GetText(L""));
    static_cast<void>(texts.GetTextW(L"ID_GUI_LOAD_FAILED"));
    return 0;
}
