// Feeds arbitrary bytes, as a file shipped enciphered below "enc/", to the
// resolver that deciphers it into a temporary copy: the copy is read whole
// through the file-system manager and removed when the stream is closed.
#include "engine/filesystem/CEncryptedFileResolver.h"
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "tests/fuzz/CFuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

class CGerman final : public FileSystem::ILanguageCodeSource {
public:
    std::string GetLanguageCode() const override { return "de"; }
};

Fuzz::CFuzzFolder g_folder;
CGerman g_german;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The enciphered copies are looked up from the working folder, the
    // deciphered ones go to the user folder: both are this process's own.
    std::filesystem::create_directories(g_folder.PathOf("enc/data"));
    std::filesystem::current_path(g_folder.PathOf(""));
    setenv("KV_DOCUMENTS_DIR", g_folder.PathOf("Documents").c_str(), 1);
    static CEncryptedFileResolver resolver(g_german);
    FileSystem::CFileSystem::GetInstance().AddResolver(&resolver);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_folder.Write("enc/data/file.bin", data, size);
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile("data/file.bin", FileSystem::OpenBinaryRead);
    std::streampos read = 0;
    const auto bytes = FileSystem::ReadWholeStream(*stream, read, false);
    if (!stream->fail() && static_cast<size_t>(static_cast<std::streamoff>(read)) != size) {
        __builtin_trap();
    }
    files.CloseFile(stream);
    return 0;
}
