// Tells a resolver the current language, whose folder "lang/<code>/" holds
// the language's own copies of data files.
#pragma once

#include <string>

namespace FileSystem {

class ILanguageCodeSource {
public:
    virtual ~ILanguageCodeSource() = default;
    // Read from any thread; the code changes only during start-up.
    virtual std::string GetLanguageCode() const = 0;
};

} // namespace FileSystem
