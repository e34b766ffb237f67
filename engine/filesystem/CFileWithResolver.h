// A file stream that remembers which resolver made it and the path it was
// opened with, so that closing it goes back to that resolver.
#pragma once

#include <fstream>
#include <string>
#include <utility>

namespace FileSystem {
class IFileResolver;
}

class CFileWithResolver : public std::fstream {
public:
    // The resolver is not owned; it must outlive the stream.
    CFileWithResolver(FileSystem::IFileResolver* resolver, std::string path)
        : m_resolver(resolver)
        , m_path(std::move(path))
    {}
    CFileWithResolver(const CFileWithResolver&) = delete;
    CFileWithResolver& operator=(const CFileWithResolver&) = delete;

    FileSystem::IFileResolver* GetResolver() const { return m_resolver; }
    // Exactly as passed to the resolver's open.
    const std::string& GetPath() const { return m_path; }

private:
    FileSystem::IFileResolver* m_resolver;
    std::string m_path;
};
