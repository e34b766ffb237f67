// The plain resolver: opens the path as given. Base of every other resolver
// and of the file-system manager.
#pragma once

#include "engine/filesystem/IFileResolver.h"

namespace FileSystem {

class CDefaultFileResolver : public IFileResolver {
public:
    // Never null: a path that cannot be opened gives a stream in the fail
    // state. Reads open regular files only (a folder opens as failed).
    CFileWithResolver* OpenFile(const char* path, const int& mode) override;
    // Deletes the stream; the file stays.
    bool ReleaseFile(CFileWithResolver* stream) override;
};

} // namespace FileSystem
