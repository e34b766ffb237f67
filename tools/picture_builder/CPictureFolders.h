// Where the painters read their sources (the content folder) and write their
// pictures (the installation folder), and the shape every painter has.
#pragma once

#include <filesystem>
#include <string>

namespace PictureBuilder {

class CCanvas;

class CPictureFolders {
public:
    CPictureFolders(std::filesystem::path installation, std::filesystem::path content);

    // A source file, e.g. "data/prototypes/units.xml".
    std::filesystem::path GetContentFile(const std::string& relativePath) const;
    // Saves below the installation folder under the name the game opens,
    // e.g. "graphics/units/StackSize_Strip.png", making the folders.
    [[nodiscard]] bool Write(const CCanvas& canvas, const std::string& relativePath, std::string& error) const;
    // A file below the installation folder, for writers of other formats.
    std::filesystem::path GetInstallationFile(const std::string& relativePath) const
    {
        return m_installation / relativePath;
    }

private:
    std::filesystem::path m_installation;
    std::filesystem::path m_content;
};

// Paints one concern's pictures; false with a message naming the file.
using PainterFunction = bool (*)(const CPictureFolders& folders, std::string& error);

} // namespace PictureBuilder
