/*
 * Uses the current language code to choose which copy of a data file is read and which texts are
 * shown. Init joins the resolver chain before it sets the language, so a text file reloaded by
 * that change can itself come from the language's folder. LoadTexts reads through the file-system
 * manager, which may call back into OpenFile here, and the listeners then hear of the file served.
 */
#include "engine/localization/CLocalizationManager.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/localization/ILanguageChangeListener.h"

namespace Localization {
namespace {

std::wstring Widened(const std::string& bytes)
{
    std::wstring wide;
    wide.reserve(bytes.size());
    for (const char byte : bytes) {
        // Byte 0xE9 becomes -23, and GetText's mask with 0xFF turns it back into 0xE9.
        wide.push_back(static_cast<wchar_t>(static_cast<signed char>(byte)));
    }
    return wide;
}

} // namespace

CLocalizationManager& CLocalizationManager::GetInstance()
{
    static CLocalizationManager instance;
    return instance;
}

CLocalizationManager::CLocalizationManager()
{
    // Makes the file-system manager first, so that it is destroyed after us.
    FileSystem::CFileSystem::GetInstance();
}

CLocalizationManager::~CLocalizationManager()
{
    FileSystem::CFileSystem::GetInstance().RemoveResolver(this);
}

void CLocalizationManager::Init(const char* languageCode)
{
    FileSystem::CFileSystem::GetInstance().AddResolver(this);
    SetLanguage(languageCode);
}

void CLocalizationManager::SetLanguage(const char* code)
{
    const std::string newCode = code ? code : "";
    // The code starts out empty, so a null or empty first code changes nothing and tells no one.
    if (newCode == m_languageCode) {
        return;
    }
    // Stored before the listeners run, so files they open already come from the new folder; the
    // texts are still the old ones until LoadTexts below.
    m_languageCode = newCode;
    for (ILanguageChangeListener* listener : m_listeners) {
        listener->OnLanguageChanged();
    }
    LoadTexts(m_textFileName.c_str());
}

void CLocalizationManager::AddListener(ILanguageChangeListener* listener)
{
    m_listeners.push_back(listener);
}

void CLocalizationManager::LoadTexts(const char* fileName)
{
    // Emptied before the open, so a file that cannot be read leaves no texts of the previous one.
    m_texts.clear();
    m_textFileName = fileName ? fileName : "";
    // Opening "" would probe the resolvers' folders themselves.
    if (m_textFileName.empty()) {
        return;
    }
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(m_textFileName.c_str(), FileSystem::OpenTextRead);
    if (stream->good()) {
        ReadTexts(*stream);
    }
    files.CloseFile(stream);
}

void CLocalizationManager::ReadTexts(std::istream& stream)
{
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Only the first colon separates: "A:B:C" gives key "A" and text "B:C". Lines without a
        // colon are skipped.
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        // emplace keeps the existing entry, so the first of two lines with the same key wins.
        m_texts.emplace(Widened(line.substr(0, colon)), Widened(line.substr(colon + 1)));
    }
}

const wchar_t* CLocalizationManager::GetTextW(const wchar_t* key) const
{
    if (!key) {
        return key;
    }
    const auto found = m_texts.find(key);
    // A found text points into the table and is valid only until the next LoadTexts; otherwise the
    // caller gets its own pointer back.
    return found != m_texts.end() ? found->second.c_str() : key;
}

std::string CLocalizationManager::GetText(const wchar_t* key) const
{
    std::string narrow;
    for (const wchar_t* c = GetTextW(key); c && *c; ++c) {
        narrow.push_back(static_cast<char>(static_cast<unsigned char>(*c & 0xFF)));
    }
    return narrow;
}

CFileWithResolver* CLocalizationManager::OpenFile(const char* path, const int& mode)
{
    if (mode & FileSystem::OpenModeWrite) {
        return nullptr;
    }
    const std::string localized = "lang/" + m_languageCode + "/" + (path ? path : "");
    CFileWithResolver* stream = CDefaultFileResolver::OpenFile(localized.c_str(), mode);
    // A failed stream would count as a claim and end the manager's search, so it is released here
    // and null returned.
    if (stream->fail()) {
        ReleaseFile(stream);
        return nullptr;
    }
    for (ILanguageChangeListener* listener : m_listeners) {
        listener->OnLocalizedFileOpened(localized.c_str());
    }
    return stream;
}

} // namespace Localization
