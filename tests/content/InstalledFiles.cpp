/*
 * Joins relative paths to one of two roots: raw files and pictures come from the installation
 * folder, XML from the content folder of the sources. A picture is read whole into memory and then
 * decoded, so a missing file reaches the decoder as zero bytes.
 */
#include "tests/content/InstalledFiles.h"

#include "engine/rendering/images/PngDecoder.h"
#include "engine/xml/CXmlDocument.h"

#include <fstream>
#include <iterator>

namespace Support {

std::string InstalledPath(const std::string& relativePath)
{
    return std::string(KV_GAME_DIR) + "/" + relativePath;
}

std::vector<std::uint8_t> ReadInstalled(const std::string& relativePath)
{
    std::ifstream file(InstalledPath(relativePath), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

Rendering::SDecodedImage ReadInstalledPicture(const std::string& relativePath)
{
    const std::vector<std::uint8_t> bytes = ReadInstalled(relativePath);
    return Rendering::DecodePng(bytes.data(), bytes.size());
}

const std::uint8_t* PixelAt(const Rendering::SDecodedImage& picture, int x, int y)
{
    // Four bytes per pixel, rows without padding: in a picture 10 wide, pixel 3, 2 starts at byte
    // (20 + 3) * 4 = 92. The caller keeps x and y in range.
    return picture.pixels.get() + (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + x) * 4;
}

bool ParseContent(const std::string& relativePath, CXmlDocument& document)
{
    std::ifstream file(std::string(KV_SOURCE_DIR) + "/content/" + relativePath, std::ios::binary);
    return document.ParseStream(file);
}

} // namespace Support
