// Serves reads of data files that are shipped enciphered below "enc/" or
// "lang/<code>/enc/": the file is deciphered into a temporary copy in the
// user folder, and closing the stream through the file-system manager
// deletes that copy.
#pragma once

#include "engine/filesystem/CDefaultFileResolver.h"
#include "engine/filesystem/ILanguageCodeSource.h"

#include <string>

class CEncryptedFileResolver : public FileSystem::CDefaultFileResolver {
public:
    // The language source is not owned and must outlive the resolver. Deletes
    // the temporary copies an abnormal end of an earlier run left behind.
    explicit CEncryptedFileResolver(const FileSystem::ILanguageCodeSource& language);

    // Null for writes and for paths without an enciphered copy; else a stream
    // on the deciphered copy (failed when the copy could not be written).
    CFileWithResolver* OpenFile(const char* path, const int& mode) override;
    // Deletes the stream and asks for its temporary copy to be deleted.
    bool ReleaseFile(CFileWithResolver* stream) override;

    // Writes the deciphered bytes to "tmp/tmp_<N>" in the user folder, N
    // unique in the process even with opens on several threads. The copy's
    // path, or "" when the file could not be read or the copy not written.
    std::string DecipherToTemp(const std::string& encipheredPath);

private:
    // The first readable enciphered copy of path, or "".
    std::string FindEnciphered(const std::string& path);

    const FileSystem::ILanguageCodeSource& m_language;
};

namespace QE {

// The same resolver under a second name; both draw their temporary names
// from one counter so that their copies never share a name.
class CEncryptedFileResolver : public ::CEncryptedFileResolver {
public:
    using ::CEncryptedFileResolver::CEncryptedFileResolver;
};

} // namespace QE
