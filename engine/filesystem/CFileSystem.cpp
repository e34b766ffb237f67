/*
 * Decides which resolver opens a file and sends the stream back to that same resolver on close.
 * OpenFile asks in list order and stops at the first stream it gets, even a failed one. CloseFile
 * finds the maker through the stream itself, not through the list.
 */
#include "engine/filesystem/CFileSystem.h"

#include "engine/filesystem/CFileWithResolver.h"
#include "engine/os/Files.h"

#include <algorithm>

namespace FileSystem {

CFileSystem& CFileSystem::GetInstance()
{
    static CFileSystem instance;
    return instance;
}

void CFileSystem::AddResolver(IFileResolver* resolver)
{
    m_resolvers.push_back(resolver);
}

void CFileSystem::RemoveResolver(IFileResolver* resolver)
{
    // Removing A from A, B, C leaves C, B, so the order in which the others are asked can change.
    // An unregistered resolver is ignored.
    const auto found = std::find(m_resolvers.begin(), m_resolvers.end(), resolver);
    if (found == m_resolvers.end()) {
        return;
    }
    *found = m_resolvers.back();
    m_resolvers.pop_back();
}

CFileWithResolver* CFileSystem::OpenFile(const char* path, const int& mode)
{
    for (IFileResolver* resolver : m_resolvers) {
        if (CFileWithResolver* stream = resolver->OpenFile(path, mode)) {
            return stream;
        }
    }
    return CDefaultFileResolver::OpenFile(path, mode);
}

void CFileSystem::CloseFile(CFileWithResolver* stream)
{
    if (!stream) {
        return;
    }
    // Copied because ReleaseFile destroys the stream that owns the string.
    const std::string path = stream->GetPath();
    if (stream->GetResolver()->ReleaseFile(stream)) {
        Os::DeleteFile(path);
    }
}

std::streampos CFileSystem::GetStreamSize(std::istream& stream)
{
    const std::streampos position = stream.tellg();
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(position);
    return end;
}

std::unique_ptr<char[]> ReadWholeStream(std::istream& stream, std::streampos& size, bool nulTerminate)
{
    const std::streamoff position = stream.fail() ? -1 : static_cast<std::streamoff>(stream.tellg());
    const std::streamoff end = position < 0 ? -1 : static_cast<std::streamoff>(CFileSystem::GetStreamSize(stream));
    // With the read position at 10 and the end at 50 this is 40; a position past the end counts as
    // empty.
    const std::streamoff length = (position < 0 || end < position) ? 0 : end - position;

    auto buffer = std::make_unique<char[]>(static_cast<size_t>(length) + (nulTerminate ? 1 : 0));
    std::streamoff read = 0;
    if (length > 0) {
        // A read that falls short sets the fail state, which callers can test, while size reports
        // only the bytes that arrived.
        stream.read(buffer.get(), length);
        read = stream.gcount();
    }
    // make_unique zeroes the buffer, so the terminator after a short read is
    // already in place.
    size = read + (nulTerminate ? 1 : 0);
    return buffer;
}

} // namespace FileSystem
