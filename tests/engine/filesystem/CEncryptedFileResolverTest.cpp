/*
 * Checks the resolver that serves enciphered files by writing a deciphered copy into a temporary
 * folder and opening that copy. The fixture registers the resolver with the global CFileSystem, so
 * most tests go through the normal open and close calls. Closing a stream must delete its copy
 * while the enciphered source and the plain file stay untouched. The sandbox folder holds the game
 * files as well as the documents folder where the copies go.
 */
#include "engine/filesystem/CEncryptedFileResolver.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/filesystem/Decipher.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using FileSystem::CFileSystem;

class CFixedLanguage : public FileSystem::ILanguageCodeSource {
public:
    std::string GetLanguageCode() const override { return "de"; }
};

// Enciphers with Decipher itself, which works because applying it twice gives the original bytes
// back.
std::string Ciphered(std::string bytes)
{
    FileSystem::Decipher(bytes.data(), bytes.size());
    return bytes;
}

std::string ReadAll(CFileWithResolver& stream)
{
    std::streampos size;
    const auto bytes = FileSystem::ReadWholeStream(stream, size, false);
    return std::string(bytes.get(), static_cast<size_t>(size));
}

class EncryptedFileResolverTest : public ::testing::Test {
protected:
    // The resolver is registered by address in a global object, so the destructor must remove it.
    // Both bodies run while m_resolver exists: members are built before the constructor body and
    // destroyed after the destructor body.
    EncryptedFileResolverTest() { CFileSystem::GetInstance().AddResolver(&m_resolver); }
    ~EncryptedFileResolverTest() override { CFileSystem::GetInstance().RemoveResolver(&m_resolver); }

    std::string TempFolder() const { return m_folder.DocumentsPath() + "/Quillstone/Dravmoor DEMO/tmp"; }
    bool TempFolderIsEmpty() const
    {
        // A folder that was never created counts as empty.
        return !std::filesystem::exists(TempFolder()) || std::filesystem::is_empty(TempFolder());
    }
    // Opens through the chain, returns the content and closes again.
    std::string Read(const char* path)
    {
        CFileWithResolver* stream = CFileSystem::GetInstance().OpenFile(path, FileSystem::OpenBinaryRead);
        // A failed open still gives a stream, which has to be closed like a good one; the marker
        // text makes the failure show up in the comparison.
        const std::string content = stream->fail() ? "<failed>" : ReadAll(*stream);
        CFileSystem::GetInstance().CloseFile(stream);
        return content;
    }

    // The order of these members matters: creating a resolver already clears old copies from the
    // documents folder, so the sandbox must be in place first, and the language source is passed
    // to the resolver's constructor.
    Support::CSandboxFolder m_folder;
    CFixedLanguage m_language;
    CEncryptedFileResolver m_resolver{m_language};
};

TEST_F(EncryptedFileResolverTest, EncipheredCopyBeatsThePlainFileAndClosingDeletesOnlyTheCopy)
{
    m_folder.WriteFile("data/x.xml", "plain");
    m_folder.WriteFile("enc/data/x.xml", Ciphered("secret"));

    CFileWithResolver* stream = CFileSystem::GetInstance().OpenFile("data/x.xml", FileSystem::OpenBinaryRead);
    EXPECT_EQ(stream->GetResolver(), &m_resolver);
    // The stream's path shows that the content comes from a copy in the temporary folder, not from
    // enc/data/x.xml itself.
    EXPECT_EQ(std::filesystem::path(stream->GetPath()).parent_path(), TempFolder());
    EXPECT_EQ(ReadAll(*stream), "secret");
    CFileSystem::GetInstance().CloseFile(stream);

    EXPECT_TRUE(TempFolderIsEmpty());
    EXPECT_EQ(m_folder.ReadFile("data/x.xml"), "plain");
    EXPECT_EQ(m_folder.ReadFile("enc/data/x.xml"), Ciphered("secret"));
}

TEST_F(EncryptedFileResolverTest, LanguageFolderCopyServesWhenEncHasNone)
{
    m_folder.WriteFile("p", "plain");
    m_folder.WriteFile("lang/de/enc/p", Ciphered("german"));
    EXPECT_EQ(Read("p"), "german");

    // Once enc/p exists it wins over the language copy, so the order is enc, then lang/de/enc,
    // then the plain file.
    m_folder.WriteFile("enc/p", Ciphered("common"));
    EXPECT_EQ(Read("p"), "common");
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(EncryptedFileResolverTest, DeclinesWritesMissingCopiesAndFolders)
{
    m_folder.WriteFile("enc/p", Ciphered("secret"));
    std::filesystem::create_directories(m_folder / "enc/folder");
    std::filesystem::create_directories(m_folder / "lang/de/enc");
    // A null result declines the request and lets the file system go on to other ways of opening
    // the path. Writes are declined even though enc/p exists.
    EXPECT_EQ(m_resolver.OpenFile("p", FileSystem::OpenBinaryWrite), nullptr);
    for (const char* path : {"missing", "folder", ""}) {
        EXPECT_EQ(m_resolver.OpenFile(path, FileSystem::OpenBinaryRead), nullptr) << path;
    }

    // Through the whole chain, the write therefore lands in the plain file and leaves the
    // enciphered one unchanged.
    CFileWithResolver* out = CFileSystem::GetInstance().OpenFile("p", FileSystem::OpenBinaryWrite);
    *out << "written";
    CFileSystem::GetInstance().CloseFile(out);
    EXPECT_EQ(m_folder.ReadFile("p"), "written");
    EXPECT_EQ(m_folder.ReadFile("enc/p"), Ciphered("secret"));
}

TEST_F(EncryptedFileResolverTest, FreshProcessNamesCopiesFromZero)
{
    m_folder.WriteFile("enc/a", Ciphered("a"));
    m_folder.WriteFile("enc/b", Ciphered("b"));
    // A new process of its own, so that no earlier test has moved the counter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program again and runs this test up to this statement,
    // so the child has its own counter and writes its own input files. Both streams are open
    // together and must be tmp_0 and tmp_1; the exit code carries the result back to the parent.
    EXPECT_EXIT(
        {
            CFileWithResolver* a = CFileSystem::GetInstance().OpenFile("a", FileSystem::OpenBinaryRead);
            CFileWithResolver* b = CFileSystem::GetInstance().OpenFile("b", FileSystem::OpenBinaryRead);
            const bool named = a->GetPath() == TempFolder() + "/tmp_0" && b->GetPath() == TempFolder() + "/tmp_1";
            CFileSystem::GetInstance().CloseFile(a);
            CFileSystem::GetInstance().CloseFile(b);
            std::exit(named ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(EncryptedFileResolverTest, NewResolverDeletesCopiesLeftBehind)
{
    m_folder.WriteFile("Documents/Quillstone/Dravmoor DEMO/tmp/tmp_7", "stale plain text");
    m_folder.WriteFile("Documents/Quillstone/Dravmoor DEMO/tmp/keep.txt", "not ours");
    // The fixture's resolver was created before these files were written, so a second one is
    // needed to see the clean-up. It removes tmp_7 but keeps a file whose name does not follow the
    // pattern of the copies.
    const CEncryptedFileResolver fresh(m_language);
    EXPECT_FALSE(std::filesystem::exists(TempFolder() + "/tmp_7"));
    EXPECT_TRUE(std::filesystem::exists(TempFolder() + "/keep.txt"));
}

TEST_F(EncryptedFileResolverTest, UnwritableCopyGivesAFailedStreamNotWrongBytes)
{
    m_folder.WriteFile("enc/p", Ciphered("secret"));
    // A file with the folder's name prevents the copy from being created. The resolver must still
    // answer for the path, with a failed stream instead of null, so the request does not pass on
    // to another source.
    m_folder.WriteFile("Documents/Quillstone/Dravmoor DEMO/tmp", "a file where the folder belongs");
    CFileWithResolver* stream = CFileSystem::GetInstance().OpenFile("p", FileSystem::OpenBinaryRead);
    EXPECT_EQ(stream->GetResolver(), &m_resolver);
    EXPECT_TRUE(stream->fail());
    CFileSystem::GetInstance().CloseFile(stream);
}

TEST_F(EncryptedFileResolverTest, ConcurrentOpensGetDistinctCopies)
{
    constexpr int OpensPerThread = 200;
    // The contents differ in both letter and length, so a copy mixed up between the threads cannot
    // compare equal.
    const std::string contents[2] = {std::string(3000, 'a'), std::string(2000, 'b')};
    m_folder.WriteFile("enc/a", Ciphered(contents[0]));
    m_folder.WriteFile("enc/b", Ciphered(contents[1]));

    // Each thread writes only to its own element, so these arrays need no lock; they are read
    // after both joins.
    std::vector<std::string> names[2];
    int wrong[2] = {0, 0};
    auto open = [&](int which, const char* path) {
        for (int i = 0; i < OpensPerThread; ++i) {
            CFileWithResolver* stream = CFileSystem::GetInstance().OpenFile(path, FileSystem::OpenBinaryRead);
            names[which].push_back(stream->GetPath());
            wrong[which] += ReadAll(*stream) != contents[which];
            CFileSystem::GetInstance().CloseFile(stream);
        }
    };
    std::thread first(open, 0, "a");
    std::thread second(open, 1, "b");
    first.join();
    second.join();

    EXPECT_EQ(wrong[0] + wrong[1], 0);
    std::set<std::string> distinct(names[0].begin(), names[0].end());
    distinct.insert(names[1].begin(), names[1].end());
    // All 400 opens must have had different names, although each copy is deleted before the same
    // thread opens its next one: a name is not used again.
    EXPECT_EQ(distinct.size(), 2u * OpensPerThread);
    EXPECT_TRUE(TempFolderIsEmpty());
}

} // namespace
