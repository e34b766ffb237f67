#include "engine/filesystem/CDefaultFileResolver.h"

#include "engine/filesystem/CFileWithResolver.h"
#include "engine/os/Files.h"

namespace FileSystem {
namespace {

std::ios::openmode StreamMode(int mode)
{
    std::ios::openmode result = (mode & OpenModeWrite) ? std::ios::out | std::ios::trunc : std::ios::in;
    if (mode & OpenModeBinary) {
        result |= std::ios::binary;
    }
    return result;
}

} // namespace

CFileWithResolver* CDefaultFileResolver::OpenFile(const char* path, const int& mode)
{
    const std::string name = path ? path : "";
    auto* stream = new CFileWithResolver(this, name);
    // A folder opens as a stream on Linux and reports a huge size, so a read
    // goes ahead only for a regular file.
    if ((mode & OpenModeWrite) || Os::IsRegularFile(name)) {
        stream->open(name, StreamMode(mode));
    } else {
        stream->setstate(std::ios::failbit);
    }
    return stream;
}

bool CDefaultFileResolver::ReleaseFile(CFileWithResolver* stream)
{
    delete stream;
    return false;
}

} // namespace FileSystem
