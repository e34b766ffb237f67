/*
 * Turns a read of an enciphered data file into a read of a plain temporary copy. An open looks for
 * the enciphered file, loads it whole, deciphers it in memory and writes the result below the user
 * folder; the stream handed out reads that copy. The copy lives until the stream goes back through
 * CFileSystem::CloseFile, which deletes it because ReleaseFile answers true. For writes and for
 * paths without an enciphered file the answer is null, so the manager goes on to its next
 * resolver.
 */
#include "engine/filesystem/CEncryptedFileResolver.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/filesystem/Decipher.h"
#include "engine/filesystem/UserDocumentsPath.h"
#include "engine/os/Files.h"

#include <atomic>
#include <memory>

namespace {

constexpr const char* TempFolder = "tmp";
constexpr const char* TempPrefix = "tmp_";

// Enciphered files are opened from the main thread and the game-building
// worker at the same time.
std::atomic<unsigned> g_nextTempNumber{0};

bool WriteCopy(const std::string& path, const char* bytes, std::streamsize length)
{
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* out = files.OpenFile(path.c_str(), FileSystem::OpenBinaryWrite);
    out->write(bytes, length);
    // Closing flushes the buffered bytes and records a failure in the stream, so the state is read
    // after it, and before CloseFile deletes the stream.
    out->close();
    const bool written = !out->fail();
    files.CloseFile(out);
    return written;
}

} // namespace

CEncryptedFileResolver::CEncryptedFileResolver(const FileSystem::ILanguageCodeSource& language)
    : m_language(language)
{
    // With an empty file name the result ends in "/", so an entry's name can be appended directly.
    const std::string folder = FileSystem::UserDocumentsPath("", TempFolder, FileSystem::UserBaseFolder, false);
    for (const Os::SFolderEntry& entry : Os::ListFolder(folder, std::string(TempPrefix) + "*")) {
        if (!entry.isFolder) {
            Os::DeleteFile(folder + entry.name);
        }
    }
}

CFileWithResolver* CEncryptedFileResolver::OpenFile(const char* path, const int& mode)
{
    if (mode & FileSystem::OpenModeWrite) {
        return nullptr;
    }
    const std::string enciphered = FindEnciphered(path ? path : "");
    if (enciphered.empty()) {
        return nullptr;
    }
    // An empty path from a failed copy still gives a stream in the fail state, not null, so the
    // manager stops here instead of trying the plain path.
    const std::string copy = DecipherToTemp(enciphered);
    return CDefaultFileResolver::OpenFile(copy.c_str(), mode);
}

bool CEncryptedFileResolver::ReleaseFile(CFileWithResolver* stream)
{
    delete stream;
    return true;
}

std::string CEncryptedFileResolver::FindEnciphered(const std::string& path)
{
    // The shared copy wins over the language's: "a.txt" under code "de" is tried as "enc/a.txt",
    // then as "lang/de/enc/a.txt".
    const std::string candidates[] = {
        "enc/" + path,
        "lang/" + m_language.GetLanguageCode() + "/enc/" + path,
    };
    for (const std::string& candidate : candidates) {
        // Opened as it stands and deleted here: the probe never reaches CloseFile.
        const std::unique_ptr<CFileWithResolver> probe(
            CDefaultFileResolver::OpenFile(candidate.c_str(), FileSystem::OpenBinaryRead));
        if (!probe->fail()) {
            return candidate;
        }
    }
    return "";
}

std::string CEncryptedFileResolver::DecipherToTemp(const std::string& encipheredPath)
{
    const std::string name = TempPrefix + std::to_string(g_nextTempNumber.fetch_add(1));

    const std::unique_ptr<CFileWithResolver> in(
        CDefaultFileResolver::OpenFile(encipheredPath.c_str(), FileSystem::OpenBinaryRead));
    std::streampos size;
    // Read without a terminator: the length seeds the key stream, so one extra byte would garble
    // the whole file.
    const std::unique_ptr<char[]> bytes = FileSystem::ReadWholeStream(*in, size, false);
    if (in->fail()) {
        return "";
    }
    const auto length = static_cast<std::size_t>(static_cast<std::streamoff>(size));
    FileSystem::Decipher(bytes.get(), length);

    const std::string path = FileSystem::UserDocumentsPath(name, TempFolder, FileSystem::UserBaseFolder, true);
    if (!WriteCopy(path, bytes.get(), static_cast<std::streamsize>(length))) {
        Os::DeleteFile(path);
        return "";
    }
    return path;
}
