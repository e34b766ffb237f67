// A fresh folder for one test, removed with everything in it afterwards.
// (namespace Support: inside a TEST body the name Test means the gtest fixture class.)
#pragma once

#include <string>

namespace Support {

class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // Path() + "/" + relative.
    std::string operator/(const std::string& relative) const;

    // Writes a file below the folder, creating its folders.
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    // The file's bytes, or empty when it cannot be read.
    std::string ReadFile(const std::string& relative) const;

private:
    std::string m_path;
};

} // namespace Support
