// The process-wide file-system manager: asks the registered resolvers in
// turn and opens the plain path when none claims it.
#pragma once

#include "engine/filesystem/CDefaultFileResolver.h"

#include <istream>
#include <memory>
#include <vector>

namespace FileSystem {

class CFileSystem : public CDefaultFileResolver {
public:
    // Made on first use, so everything that registers with it (and calls this
    // from its constructor) is destroyed before it.
    static CFileSystem& GetInstance();

    CFileSystem() = default;
    CFileSystem(const CFileSystem&) = delete;
    CFileSystem& operator=(const CFileSystem&) = delete;

    // Registration and removal happen on the main thread while no other
    // thread opens files. The resolvers are not owned.
    void AddResolver(IFileResolver* resolver);
    // Moves the last entry into the removed one's place.
    void RemoveResolver(IFileResolver* resolver);

    // The first resolver's stream that claims the path, else the plain
    // path's stream; never null. Safe from several threads at once. Hand the
    // stream back to CloseFile, never delete it.
    CFileWithResolver* OpenFile(const char* path, const int& mode) override;
    // Returns the stream to the resolver that made it and deletes the file
    // when that resolver asks for it (temporary deciphered copies).
    void CloseFile(CFileWithResolver* stream);

    // The position of the stream's end (-1 for a failed stream); the read
    // position stays where it was.
    static std::streampos GetStreamSize(std::istream& stream);

private:
    std::vector<IFileResolver*> m_resolvers;
};

// The stream's bytes from its read position to its end, with a 0 byte after
// them when nulTerminate is set; size is the buffer's length including that
// byte. A failed stream gives no bytes (size 0, or 1 for the lone 0 byte).
std::unique_ptr<char[]> ReadWholeStream(std::istream& stream, std::streampos& size, bool nulTerminate);

} // namespace FileSystem
