// The current language: a resolver that serves data files from
// "lang/<code>/" when a copy is there, and the table of localised texts read
// from one text file. A missing text shows its key.
#pragma once

#include "engine/filesystem/CDefaultFileResolver.h"
#include "engine/filesystem/ILanguageCodeSource.h"

#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

namespace Localization {

class ILanguageChangeListener;

class CLocalizationManager : public FileSystem::CDefaultFileResolver, public FileSystem::ILanguageCodeSource {
public:
    // The process's manager, made on first use.
    static CLocalizationManager& GetInstance();

    CLocalizationManager();
    // Leaves the file-system manager's chain.
    ~CLocalizationManager() override;
    CLocalizationManager(const CLocalizationManager&) = delete;
    CLocalizationManager& operator=(const CLocalizationManager&) = delete;

    // Joins the file-system manager's chain, then sets the language.
    void Init(const char* languageCode);
    // A new code tells every listener, then reloads the remembered text file.
    void SetLanguage(const char* code);
    std::string GetLanguageCode() const override { return m_languageCode; }
    // Not owned; the list is fixed after start-up.
    void AddListener(ILanguageChangeListener* listener);

    // Replaces the table with the file's "KEY:TEXT" lines, read through the
    // file-system manager. An empty name just empties the table.
    void LoadTexts(const char* fileName);
    // The text, or key itself when it is missing. Safe from any thread once
    // the texts are loaded.
    const wchar_t* GetTextW(const wchar_t* key) const;
    // GetTextW with each character narrowed to its low byte (Windows-1252).
    std::string GetText(const wchar_t* key) const;

    // Reads of "lang/<code>/<path>" when that file exists; null otherwise
    // and for every write.
    CFileWithResolver* OpenFile(const char* path, const int& mode) override;

private:
    void ReadTexts(std::istream& stream);

    std::string m_languageCode;
    std::vector<ILanguageChangeListener*> m_listeners;
    std::string m_textFileName;
    // Each byte of the file widened by sign extension, as the callers' keys.
    std::unordered_map<std::wstring, std::wstring> m_texts;
};

} // namespace Localization
