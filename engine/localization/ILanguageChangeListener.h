// Told when the language changes and whenever a file is served from the
// language's folder (the renderer reloads localised pictures).
#pragma once

namespace Localization {

class ILanguageChangeListener {
public:
    virtual ~ILanguageChangeListener() = default;
    virtual void OnLanguageChanged() = 0;
    // path: the language-folder path that was opened ("lang/<code>/...").
    virtual void OnLocalizedFileOpened(const char* path) = 0;
};

} // namespace Localization
