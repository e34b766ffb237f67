// The bytes under a save archive. Reads never pass the end of the file and
// turn into zeros after the first failure; a written file replaces the old one
// only once every byte is out, so a full disk never costs the previous save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CFileWithResolver;

class CArchiveFile {
public:
    CArchiveFile() = default;
    ~CArchiveFile();
    CArchiveFile(const CArchiveFile&) = delete;
    CArchiveFile& operator=(const CArchiveFile&) = delete;

    // Both open through the file-system manager; Failed when the file cannot
    // be opened. Writing goes to path + ".tmp" until Close.
    void OpenForReading(const std::string& path);
    void OpenForWriting(const std::string& path);
    // Reading from bytes in memory, which must outlive the reads.
    void OpenForReading(const std::uint8_t* data, std::size_t size);

    // Fills size bytes; when they are not all there, or anything failed
    // before, fills zeros instead and returns false.
    bool Read(void* data, size_t size);
    void Write(const void* data, size_t size);
    // Bytes between the read position and the end of the file.
    uint64_t BytesLeft() const { return m_left; }

    bool Failed() const { return m_failed; }
    // For damage found in the content (a bad header, a length too long).
    void Fail() { m_failed = true; }

    // Closes the stream. A written file then replaces the target, unless
    // anything failed: then the target stays as it was and the temporary file
    // is removed. Returns !Failed(). Later calls do nothing.
    [[nodiscard]] bool Close();

private:
    bool FinishWriting();

    CFileWithResolver* m_stream = nullptr;  // from the file-system manager, handed back by Close
    const std::uint8_t* m_memory = nullptr; // the next byte when reading from memory
    std::string m_target;                   // the file a good write replaces
    uint64_t m_left = 0;                    // bytes left to read
    bool m_writing = false;
    bool m_failed = false;
};
