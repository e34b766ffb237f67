// A resolver that serves every read itself and counts the streams still
// open, so a test sees whether a loader closed what it opened. Registered
// with the file system for the lifetime of the object.
#pragma once

#include "engine/filesystem/IFileResolver.h"

namespace AudioTest {

class CCountingResolver final : public FileSystem::IFileResolver {
public:
    CCountingResolver();
    ~CCountingResolver() override;
    CCountingResolver(const CCountingResolver&) = delete;
    CCountingResolver& operator=(const CCountingResolver&) = delete;

    CFileWithResolver* OpenFile(const char* path, const int& mode) override;
    bool ReleaseFile(CFileWithResolver* stream) override;

    int OpenStreams() const { return m_open; }
    int Opened() const { return m_opened; }

private:
    int m_open = 0;
    int m_opened = 0;
};

} // namespace AudioTest
