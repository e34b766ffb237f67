/*
 * Joins relative names to the content or installation folder and saves canvases below the latter.
 * Write checks the name, makes missing folders and leaves encoding to CCanvas::Save; each failing
 * step fills error and stops.
 */
#include "tools/picture_builder/CPictureFolders.h"

#include "tools/picture_builder/CCanvas.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace PictureBuilder {

CPictureFolders::CPictureFolders(std::filesystem::path installation, std::filesystem::path content)
    : m_installation(std::move(installation))
    , m_content(std::move(content))
{}

std::filesystem::path CPictureFolders::GetContentFile(const std::string& relativePath) const
{
    return m_content / relativePath;
}

bool CPictureFolders::Write(const CCanvas& canvas, const std::string& relativePath, std::string& error) const
{
    // Names come from data files: they stay inside the installation folder.
    const std::filesystem::path relative(relativePath);
    // Compares whole path parts, so "a/../b.png" is refused while "a..b.png" passes. Empty and
    // absolute names are refused too.
    const bool inside = !relative.empty() && relative.is_relative() &&
                        std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (!inside) {
        error = "\"" + relativePath + "\" is no file name below the installation folder";
        return false;
    }
    const std::filesystem::path target = m_installation / relative;
    // With an error code the call reports failure instead of throwing; a folder that already
    // exists is no failure.
    std::error_code failure;
    std::filesystem::create_directories(target.parent_path(), failure);
    if (failure) {
        error = target.parent_path().string() + ": cannot make the folder (" + failure.message() + ")";
        return false;
    }
    return canvas.Save(target.string(), error);
}

} // namespace PictureBuilder
