// One link of the file-system manager's resolver chain: it may claim a path
// and hand back a stream of its own, and it takes that stream back on close.
#pragma once

class CFileWithResolver;

namespace FileSystem {

// Open modes: bit 0 binary (no effect on Linux), bit 1 write (create or
// truncate), else read. The game uses 0, 1 and 3.
inline constexpr int OpenModeBinary = 1;
inline constexpr int OpenModeWrite = 2;
inline constexpr int OpenTextRead = 0;
inline constexpr int OpenBinaryRead = OpenModeBinary;
inline constexpr int OpenBinaryWrite = OpenModeBinary | OpenModeWrite;

class IFileResolver {
public:
    virtual ~IFileResolver() = default;

    // A new stream the caller hands back through CFileSystem::CloseFile, or
    // null when this resolver does not serve the request.
    virtual CFileWithResolver* OpenFile(const char* path, const int& mode) = 0;
    // Deletes the stream (closing its file); true when the file at the
    // stream's path must be deleted afterwards.
    virtual bool ReleaseFile(CFileWithResolver* stream) = 0;
};

} // namespace FileSystem
