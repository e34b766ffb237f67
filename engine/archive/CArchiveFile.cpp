/*
 * Moves raw bytes between the archive and a file stream or memory block, keeping one failure flag
 * for all steps. Once it is set, reads give zeros and writes do nothing. An Open call comes first
 * and sets m_left for reading; each successful read lowers it. Writing goes to a temporary file,
 * which Close renames over the target.
 */
#include "engine/archive/CArchiveFile.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/os/Files.h"

#include <cstring>

namespace {

std::string TemporaryPath(const std::string& target)
{
    // The temporary file lies beside its target, so the rename stays within one directory.
    return target + ".tmp";
}

} // namespace

CArchiveFile::~CArchiveFile()
{
    static_cast<void>(Close());
}

void CArchiveFile::OpenForReading(const std::string& path)
{
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    m_stream = files.OpenFile(path.c_str(), FileSystem::OpenBinaryRead);
    m_writing = false;
    if (!m_stream || m_stream->fail()) {
        m_failed = true;
        return;
    }
    const std::streamoff size = FileSystem::CFileSystem::GetStreamSize(*m_stream);
    m_failed = size < 0 || m_stream->fail();
    // A negative size cast to unsigned would become a huge limit, so a failure leaves 0 bytes to
    // read.
    m_left = m_failed ? 0 : static_cast<uint64_t>(size);
}

void CArchiveFile::OpenForReading(const std::uint8_t* data, std::size_t size)
{
    m_memory = data;
    m_writing = false;
    m_failed = data == nullptr;
    m_left = m_failed ? 0 : size;
}

void CArchiveFile::OpenForWriting(const std::string& path)
{
    m_target = path;
    m_writing = true;
    if (path.empty()) {
        m_failed = true;
        return;
    }
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    m_stream = files.OpenFile(TemporaryPath(path).c_str(), FileSystem::OpenBinaryWrite);
    m_failed = !m_stream || m_stream->fail();
}

bool CArchiveFile::Read(void* data, size_t size)
{
    if (size == 0) {
        return !m_failed;
    }
    // The tests run left to right, so the stream is touched only when the size fits in what is
    // left.
    m_failed = m_failed || (!m_stream && !m_memory) || size > m_left ||
               (m_stream && !m_stream->read(static_cast<char*>(data), static_cast<std::streamsize>(size)));
    if (m_failed) {
        // A stream read that broke off may have filled part of the buffer; this clears that too.
        std::memset(data, 0, size);
        return false;
    }
    if (m_memory) {
        std::memcpy(data, m_memory, size);
        m_memory += size;
    }
    m_left -= size;
    return true;
}

void CArchiveFile::Write(const void* data, size_t size)
{
    if (size == 0) {
        return;
    }
    if (m_failed || !m_stream) {
        m_failed = true;
        return;
    }
    m_stream->write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    m_failed = m_stream->fail();
}

bool CArchiveFile::Close()
{
    // Reading from memory has no stream, and neither does an archive already closed, so both just
    // report the flag.
    if (!m_stream) {
        return !m_failed;
    }
    if (m_writing) {
        return FinishWriting();
    }
    FileSystem::CFileSystem::GetInstance().CloseFile(m_stream);
    m_stream = nullptr;
    return !m_failed;
}

bool CArchiveFile::FinishWriting()
{
    // The last bytes reach the file only with the flush and the close, so
    // both are checked before the old file is given up.
    m_stream->flush();
    m_failed = m_failed || m_stream->fail();
    m_stream->close();
    m_failed = m_failed || m_stream->fail();
    FileSystem::CFileSystem::GetInstance().CloseFile(m_stream);
    m_stream = nullptr;

    const std::string temporary = TemporaryPath(m_target);
    if (!m_failed) {
        m_failed = !Os::RenameFile(temporary, m_target);
    }
    // A failed rename also ends here, so its temporary file is removed too.
    if (m_failed) {
        Os::DeleteFile(temporary);
    }
    return !m_failed;
}
