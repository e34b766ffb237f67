/*
 * Opens files for reading as plain binary streams and keeps two counts: one falls on release, the
 * other only grows.
 */
#include "CCountingResolver.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"

namespace AudioTest {

CCountingResolver::CCountingResolver()
{
    FileSystem::CFileSystem::GetInstance().AddResolver(this);
}

CCountingResolver::~CCountingResolver()
{
    FileSystem::CFileSystem::GetInstance().RemoveResolver(this);
}

CFileWithResolver* CCountingResolver::OpenFile(const char* path, const int& mode)
{
    // Writing is declined with null.
    if ((mode & FileSystem::OpenModeWrite) != 0) {
        return nullptr;
    }
    auto* stream = new CFileWithResolver(this, path);
    stream->open(path, std::ios::in | std::ios::binary);
    // Counted even if the file could not be opened, since the caller must release the object
    // anyway.
    ++m_open;
    ++m_opened;
    return stream;
}

bool CCountingResolver::ReleaseFile(CFileWithResolver* stream)
{
    delete stream;
    --m_open;
    return false;
}

} // namespace AudioTest
