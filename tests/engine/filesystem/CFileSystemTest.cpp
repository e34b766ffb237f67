/*
 * Runs the file system against real files in a sandbox folder: which resolver of the chain serves
 * an open, what comes back when none claims the path, and what a whole-stream read returns. The
 * fixture gives a test its own folder, chain and log; recording resolvers write into that log, so
 * the log shows the order in which they were asked. Streams taken from OpenFile go back through
 * CloseFile on the same file system. The whole-stream cases sit in a table and share one test
 * body.
 */
#include "engine/filesystem/CFileSystem.h"

#include "engine/filesystem/CFileWithResolver.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using FileSystem::CFileSystem;

// Writes its name to a shared log when asked, and claims the path or not.
class CRecordingResolver : public FileSystem::CDefaultFileResolver {
public:
    CRecordingResolver(std::string name, bool claims, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_claims(claims)
        , m_log(log)
    {}

    CFileWithResolver* OpenFile(const char* path, const int& mode) override
    {
        // Logged before the claim is decided, so a resolver that declines still shows that it was
        // asked.
        m_log.push_back(m_name);
        // Null passes the request to the next resolver. A claim goes through the base class, which
        // makes this object the stream's resolver; the first test checks that by address.
        return m_claims ? CDefaultFileResolver::OpenFile(path, mode) : nullptr;
    }

private:
    std::string m_name;
    bool m_claims;
    // A reference, so that several resolvers append to one list and their relative order can be
    // compared.
    std::vector<std::string>& m_log;
};

class FileSystemTest : public ::testing::Test {
protected:
    std::string ReadAll(CFileWithResolver* stream)
    {
        std::streampos size;
        // No terminator is asked for, so the string must be built from the reported size and not
        // up to a zero byte.
        const auto bytes = FileSystem::ReadWholeStream(*stream, size, false);
        return std::string(bytes.get(), static_cast<size_t>(size));
    }

    // Tests write through the folder and open the same relative names through the file system, so
    // relative paths must resolve inside it while it exists.
    Support::CSandboxFolder m_folder;
    CFileSystem m_files;
    std::vector<std::string> m_log;
};

TEST_F(FileSystemTest, FirstClaimingResolverHidesTheRestAndThePlainPath)
{
    m_folder.WriteFile("p", "plain");
    // A declines, B claims and C would claim too. C stays out of the log because the search ends
    // at B's stream.
    CRecordingResolver a("A", false, m_log), b("B", true, m_log), c("C", true, m_log);
    m_files.AddResolver(&a);
    m_files.AddResolver(&b);
    m_files.AddResolver(&c);

    CFileWithResolver* stream = m_files.OpenFile("p", FileSystem::OpenBinaryRead);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetResolver(), &b);
    EXPECT_EQ(stream->GetPath(), "p");
    EXPECT_EQ(m_log, (std::vector<std::string>{"A", "B"}));
    m_files.CloseFile(stream);
}

TEST_F(FileSystemTest, UnservedPathOpensAsGivenAndMissingFileGivesFailedStream)
{
    m_folder.WriteFile("there", "bytes");
    CRecordingResolver a("A", false, m_log);
    m_files.AddResolver(&a);

    CFileWithResolver* there = m_files.OpenFile("there", FileSystem::OpenBinaryRead);
    // With no claim, the file system itself stands as the stream's resolver.
    EXPECT_EQ(there->GetResolver(), &m_files);
    EXPECT_EQ(ReadAll(there), "bytes");
    m_files.CloseFile(there);

    m_files.RemoveResolver(&a);
    CFileWithResolver* missing = m_files.OpenFile("missing", FileSystem::OpenBinaryRead);
    // A missing file gives a stream object with its fail state set, not null, so callers test
    // fail() and still close the stream.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->fail());
    m_files.CloseFile(missing);
}

TEST_F(FileSystemTest, FolderOpensAsFailedStream)
{
    std::filesystem::create_directory(m_folder / "folder");
    // On POSIX systems opening a folder for reading can succeed, so the failed state is not a
    // matter of course here.
    for (const char* path : {"folder", "folder/", ""}) {
        CFileWithResolver* stream = m_files.OpenFile(path, FileSystem::OpenBinaryRead);
        EXPECT_TRUE(stream->fail()) << path;
        std::streampos size;
        FileSystem::ReadWholeStream(*stream, size, false);
        EXPECT_EQ(size, 0) << path;
        m_files.CloseFile(stream);
    }
}

TEST_F(FileSystemTest, RemovingFirstOfThreeMovesTheLastIntoItsPlace)
{
    CRecordingResolver a("1", false, m_log), b("2", false, m_log), c("3", false, m_log);
    m_files.AddResolver(&a);
    m_files.AddResolver(&b);
    m_files.AddResolver(&c);
    m_files.RemoveResolver(&a);
    // A second removal of the same resolver finds nothing and must leave the other two in place.
    m_files.RemoveResolver(&a);

    // Nobody claims "x", so the whole remaining chain is asked. The order 1, 2, 3 has become 3, 2:
    // a removal can change who is asked first.
    m_files.CloseFile(m_files.OpenFile("x", FileSystem::OpenBinaryRead));
    EXPECT_EQ(m_log, (std::vector<std::string>{"3", "2"}));
}

TEST_F(FileSystemTest, ClosingADefaultStreamKeepsTheFile)
{
    CFileWithResolver* out = m_files.OpenFile("written", FileSystem::OpenBinaryWrite);
    *out << "data";
    m_files.CloseFile(out);
    // Opened and closed once more for reading, so that the file is shown to survive the closing of
    // both kinds of stream.
    CFileWithResolver* in = m_files.OpenFile("written", FileSystem::OpenBinaryRead);
    m_files.CloseFile(in);
    EXPECT_EQ(m_folder.ReadFile("written"), "data");
}

TEST_F(FileSystemTest, WriteTruncatesAnExistingFile)
{
    // The old content is longer than the new, so a write without truncation would leave a visible
    // tail.
    m_folder.WriteFile("settings", "a much longer old content");
    CFileWithResolver* out = m_files.OpenFile("settings", FileSystem::OpenBinaryWrite);
    *out << "new";
    m_files.CloseFile(out);
    EXPECT_EQ(m_folder.ReadFile("settings"), "new");
}

TEST_F(FileSystemTest, StreamSizeKeepsTheReadPosition)
{
    m_folder.WriteFile("ten", "0123456789");
    CFileWithResolver* stream = m_files.OpenFile("ten", FileSystem::OpenBinaryRead);
    // Measuring by a seek to the end would lose position 3 unless it is restored; the next byte
    // read must still be '3'.
    stream->seekg(3);
    EXPECT_EQ(CFileSystem::GetStreamSize(*stream), 10);
    EXPECT_EQ(stream->tellg(), 3);
    EXPECT_EQ(stream->get(), '3');
    m_files.CloseFile(stream);
}

struct SWholeStreamCase {
    const char* name;
    const char* content; // null: the file is missing, so the stream failed
    // The terminator counts in the reported size: "a\nb" gives 4 with it and 3 without.
    bool nulTerminate;
    std::string expected; // the whole buffer, terminator included
};

// The case's name in test listings, not its bytes.
void PrintTo(const SWholeStreamCase& test, std::ostream* out)
{
    *out << test.name;
}

class ReadWholeStreamTest : public FileSystemTest, public ::testing::WithParamInterface<SWholeStreamCase> {};

TEST_P(ReadWholeStreamTest, GivesTheBytesAndTheirSize)
{
    const SWholeStreamCase& row = GetParam();
    if (row.content) {
        m_folder.WriteFile("file", row.content);
    }
    CFileWithResolver* stream = m_files.OpenFile("file", FileSystem::OpenBinaryRead);
    // Fits no row, so a read that leaves the size untouched on a failed stream cannot pass.
    std::streampos size = 12345;
    const auto buffer = FileSystem::ReadWholeStream(*stream, size, row.nulTerminate);
    // Even an empty file or a failed stream gives a buffer, with size 0 or, when terminated, 1.
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer.get(), static_cast<size_t>(size)), row.expected);
    m_files.CloseFile(stream);
}

// Expected strings with a terminator are built with an explicit length, since conversion from a
// literal would stop at the zero.
INSTANTIATE_TEST_SUITE_P(Cases, ReadWholeStreamTest,
                         ::testing::Values(SWholeStreamCase{"EmptyTerminated", "", true, std::string(1, '\0')},
                                           SWholeStreamCase{"Empty", "", false, ""},
                                           SWholeStreamCase{"NormalTerminated", "a\nb", true, std::string("a\nb\0", 4)},
                                           SWholeStreamCase{"Normal", "abc", false, "abc"},
                                           SWholeStreamCase{"FailedTerminated", nullptr, true, std::string(1, '\0')},
                                           SWholeStreamCase{"Failed", nullptr, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileSystemTest, ReadWholeStreamReadsFromTheCurrentPositionToTheEnd)
{
    m_folder.WriteFile("ten", "0123456789");
    CFileWithResolver* stream = m_files.OpenFile("ten", FileSystem::OpenBinaryRead);
    // Six bytes remain from position 4, and the terminator makes the size 7.
    stream->seekg(4);
    std::streampos size;
    const auto buffer = FileSystem::ReadWholeStream(*stream, size, true);
    EXPECT_EQ(std::string(buffer.get(), static_cast<size_t>(size)), std::string("456789\0", 7));
    m_files.CloseFile(stream);
}

} // namespace
