/*
 * Tests the localization manager in its two roles: a table of texts loaded from "key:text" lines,
 * and a resolver that puts the current language's folder before the plain path. Reads go through
 * the process-wide file system, so the manager is tried as one link of a chain shared by all tests
 * here. A listener logs notices and opened files in one list, which shows their order. Further
 * resolvers join that chain for one test through a scoped registration.
 */
#include "engine/localization/CLocalizationManager.h"

#include "engine/filesystem/CEncryptedFileResolver.h"
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/filesystem/Decipher.h"
#include "engine/localization/ILanguageChangeListener.h"
#include "tests/support/CSandboxFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using FileSystem::CFileSystem;
using Localization::CLocalizationManager;

// Logs every notice, with the text of key "T" as it stands when told.
class CRecordingListener : public Localization::ILanguageChangeListener {
public:
    explicit CRecordingListener(const CLocalizationManager& texts)
        : m_texts(texts)
    {}
    // Asks for the text during the notice, so the log tells whether the table had been reloaded by
    // then.
    void OnLanguageChanged() override { log.push_back("changed, T=" + m_texts.GetText(L"T")); }
    void OnLocalizedFileOpened(const char* path) override { log.push_back(std::string("opened ") + path); }

    std::vector<std::string> log;

private:
    const CLocalizationManager& m_texts;
};

// Declines everything, counting what it was asked.
class CCountingResolver : public FileSystem::CDefaultFileResolver {
public:
    CFileWithResolver* OpenFile(const char*, const int&) override
    {
        // Counts and then declines, so the counter sees the opens that reach it without changing
        // who serves them.
        ++opens;
        return nullptr;
    }
    int opens = 0;
};

// Registers a resolver with the process's chain for one test.
class CRegistration {
public:
    // Only a reference is kept, so the resolver must be declared before its registration; reverse
    // destruction then unhooks it while it still exists.
    explicit CRegistration(FileSystem::IFileResolver& resolver)
        : m_resolver(resolver)
    {
        CFileSystem::GetInstance().AddResolver(&m_resolver);
    }
    // Runs on an early return from a failed assertion too, so the shared chain does not keep a
    // pointer to a dead local.
    ~CRegistration() { CFileSystem::GetInstance().RemoveResolver(&m_resolver); }

private:
    FileSystem::IFileResolver& m_resolver;
};

std::string Ciphered(std::string bytes)
{
    // The cipher undoes itself, so deciphering plain text makes the content of an enciphered file.
    FileSystem::Decipher(bytes.data(), bytes.size());
    return bytes;
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    std::string Read(const char* path)
    {
        CFileWithResolver* stream = CFileSystem::GetInstance().OpenFile(path, FileSystem::OpenBinaryRead);
        std::streampos size;
        const auto bytes = FileSystem::ReadWholeStream(*stream, size, false);
        // The bytes have their own buffer, so the stream may be closed before the string is built
        // from them.
        CFileSystem::GetInstance().CloseFile(stream);
        return std::string(bytes.get(), static_cast<size_t>(size));
    }

    Support::CSandboxFolder m_folder;
    CLocalizationManager m_manager;
    // Declared after the manager, since it holds a reference to it and must be destroyed first.
    CRecordingListener m_listener{m_manager};
};

struct STextCase {
    const wchar_t* key;
    std::string text;
};

TEST_F(LocalizationManagerTest, TextFileLinesGiveKeysAndTexts)
{
    m_folder.WriteFile("loka.txt", "K1:a:b\n"
                                   "K2:\n"
                                   "NOCOLON\n"
                                   "\n"
                                   "K3:first\n"
                                   "K3:second\n"
                                   "K4:crlf\r\n"
                                   "K5:M\xE4rz\n"
                                   "K6: x \n"
                                   "K7:last");
    m_manager.LoadTexts("loka.txt");

    // Only the first colon splits a line, the first of two equal keys wins, a carriage return
    // before the line end is dropped, and spaces are kept. An unknown key gives back the key, so
    // NOCOLON and MISSING look alike to the caller.
    const STextCase cases[] = {
        {L"K1", "a:b"},     {L"K2", ""},    {L"NOCOLON", "NOCOLON"}, {L"K3", "first"},        {L"K4", "crlf"},
        {L"K5", "M\xE4rz"}, {L"K6", " x "}, {L"K7", "last"},         {L"MISSING", "MISSING"},
    };
    for (const STextCase& row : cases) {
        EXPECT_EQ(m_manager.GetText(row.key), row.text) << row.text;
    }
    const wchar_t* missing = L"MISSING";
    // Compares pointers, not characters: for an unknown key the caller gets back its own argument,
    // which is valid only as long as that argument is.
    EXPECT_EQ(m_manager.GetTextW(missing), missing);
}

TEST_F(LocalizationManagerTest, LoadingAnotherFileReplacesTheTable)
{
    m_folder.WriteFile("loka.txt", "T:old\n");
    m_manager.LoadTexts("loka.txt");
    // A file that cannot be found still clears the table, so T falls back to its key and the old
    // text does not linger.
    m_manager.LoadTexts("missing.txt");
    EXPECT_EQ(m_manager.GetText(L"T"), "T");
}

TEST_F(LocalizationManagerTest, ServesLanguageFolderCopiesAndTellsTheListener)
{
    m_folder.WriteFile("lang/de/pic.png", "german");
    m_folder.WriteFile("pic.png", "plain");
    m_folder.WriteFile("other.png", "plain");
    std::filesystem::create_directories(m_folder / "lang/de/folder");
    m_manager.AddListener(&m_listener);
    m_manager.Init("de");
    // Drops whatever Init reported, so that the log holds the opens below alone.
    m_listener.log.clear();

    EXPECT_EQ(Read("pic.png"), "german");
    EXPECT_EQ(Read("other.png"), "plain");
    // Asked directly, the manager answers null and not a failed stream: a folder of that name is
    // no claim, and the chain can go on.
    EXPECT_EQ(m_manager.OpenFile("folder", FileSystem::OpenBinaryRead), nullptr);
    // A write is declined although a language copy exists. That is why the write through the chain
    // further down lands in the plain file and leaves the copy alone.
    EXPECT_EQ(m_manager.OpenFile("pic.png", FileSystem::OpenBinaryWrite), nullptr);
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"opened lang/de/pic.png"}));

    CFileWithResolver* out = CFileSystem::GetInstance().OpenFile("pic.png", FileSystem::OpenBinaryWrite);
    *out << "written";
    CFileSystem::GetInstance().CloseFile(out);
    EXPECT_EQ(m_folder.ReadFile("pic.png"), "written");
    EXPECT_EQ(m_folder.ReadFile("lang/de/pic.png"), "german");
}

TEST_F(LocalizationManagerTest, NewLanguageNotifiesThenReloadsAndTheSameDoesNeither)
{
    m_folder.WriteFile("lang/de/loka.txt", "T:de\n");
    m_folder.WriteFile("lang/en/loka.txt", "T:en\n");
    m_manager.AddListener(&m_listener);
    m_manager.Init("de");
    m_manager.LoadTexts("loka.txt");
    EXPECT_EQ(m_manager.GetText(L"T"), "de");
    m_listener.log.clear();

    // Changed on disk but not in the table: setting the current language again must not reload, so
    // T stays "de".
    m_folder.WriteFile("lang/de/loka.txt", "T:changed\n");
    m_manager.SetLanguage("de");
    EXPECT_TRUE(m_listener.log.empty());
    EXPECT_EQ(m_manager.GetText(L"T"), "de");

    m_manager.SetLanguage("en");
    // The notice comes before the reload, so a listener that asks for texts inside
    // OnLanguageChanged still gets those of the old language.
    EXPECT_EQ(m_listener.log, (std::vector<std::string>{"changed, T=de", "opened lang/en/loka.txt"}));
    EXPECT_EQ(m_manager.GetText(L"T"), "en");
    EXPECT_EQ(m_manager.GetLanguageCode(), "en");
}

TEST_F(LocalizationManagerTest, InitBeforeAnyTextFileOpensNothing)
{
    // The resolvers' own folders must not be taken for a text file.
    std::filesystem::create_directories(m_folder / "enc");
    std::filesystem::create_directories(m_folder / "lang/de/enc");
    CCountingResolver counter;
    // Joins the chain ahead of the enciphered resolver, so an open on its way there is counted
    // first.
    const CRegistration counting(counter);
    CEncryptedFileResolver enciphered(m_manager);
    const CRegistration registered(enciphered);

    m_manager.Init("de");
    // No text file has been named yet, so Init has nothing to reload and must not ask the chain at
    // all.
    EXPECT_EQ(counter.opens, 0);
    m_manager.LoadTexts("");
    EXPECT_EQ(counter.opens, 0);
    EXPECT_EQ(m_manager.GetText(L"T"), "T");
}

struct SChainCase {
    std::vector<std::string> present; // of "enc/p", "lang/de/enc/p", "lang/de/p", "p"
    std::string served;
};

TEST_F(LocalizationManagerTest, ReadsTakeTheFirstOfEncLanguageEncLanguageAndPlain)
{
    CEncryptedFileResolver enciphered(m_manager);
    // Joins before Init and is asked ahead of the manager: the first row serves "enc/p" although
    // "lang/de/p" exists.
    const CRegistration first(enciphered);
    m_manager.Init("de");

    // Each row after the first drops the winner of the row before, so the next in line has to take
    // over.
    const SChainCase cases[] = {
        {{"enc/p", "lang/de/enc/p", "lang/de/p", "p"}, "enc/p"},
        {{"lang/de/enc/p", "lang/de/p", "p"}, "lang/de/enc/p"},
        {{"lang/de/p", "p"}, "lang/de/p"},
        {{"p"}, "p"},
    };
    for (const SChainCase& row : cases) {
        // The rows share one folder, so all four candidates are cleared before the row's own are
        // written.
        for (const char* path : {"enc/p", "lang/de/enc/p", "lang/de/p", "p"}) {
            std::filesystem::remove(m_folder / path);
        }
        for (const std::string& path : row.present) {
            // A file's content is its own path, so the text read names the file that served it.
            // Those below an "enc" folder are stored enciphered, because they are deciphered on
            // reading.
            m_folder.WriteFile(path, path.find("enc/") != std::string::npos ? Ciphered(path) : path);
        }
        EXPECT_EQ(Read("p"), row.served);
    }
}

TEST(LocalizationManagerLifetime, ProcessManagerLeavesTheChainAtExit)
{
    // A new process, so that both singletons are made here, in this order;
    // under the sanitizer a removal from a destroyed chain is caught.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement ends in std::exit because that runs the destructors of static objects, which
    // is the moment under test.
    EXPECT_EXIT(
        {
            Support::CSandboxFolder folder;
            CLocalizationManager::GetInstance().Init("de");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
