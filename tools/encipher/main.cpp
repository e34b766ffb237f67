// Enciphers a data file for the "enc/" folders of the installation. The same
// call deciphers it again.
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/filesystem/Decipher.h"

#include <cstdio>
#include <memory>

namespace {

// Returns the exit status 1, so main can report and leave in one statement; wrong usage exits with
// 2.
int Fail(const char* what, const char* path)
{
    std::fprintf(stderr, "encipher: cannot %s %s\n", what, path);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: encipher <input> <output>\n");
        return 2;
    }
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();

    CFileWithResolver* in = files.OpenFile(argv[1], FileSystem::OpenBinaryRead);
    std::streampos size;
    const std::unique_ptr<char[]> bytes = FileSystem::ReadWholeStream(*in, size, false);
    // The state is read before CloseFile takes the stream back.
    const bool read = !in->fail();
    files.CloseFile(in);
    if (!read) {
        return Fail("read", argv[1]);
    }

    const auto length = static_cast<std::size_t>(static_cast<std::streamoff>(size));
    // Works in place and keeps the length, so the same count is written out. The input is already
    // closed and wholly in memory before the output is opened.
    FileSystem::Decipher(bytes.get(), length);

    CFileWithResolver* out = files.OpenFile(argv[2], FileSystem::OpenBinaryWrite);
    out->write(bytes.get(), static_cast<std::streamsize>(length));
    // Closing flushes what is still buffered, so an error at that point also shows in fail().
    out->close();
    const bool written = !out->fail();
    files.CloseFile(out);
    return written ? 0 : Fail("write", argv[2]);
}
