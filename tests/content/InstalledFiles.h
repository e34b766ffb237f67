// Reading the built installation folder in content tests: its files, its
// pictures through the game's own decoder, and the XML sources of content/.
#pragma once

#include "engine/rendering/images/SDecodedImage.h"

#include <cstdint>
#include <string>
#include <vector>

class CXmlDocument;

namespace Support {

// A file below the installation folder ("data/levels/level_1.png").
std::string InstalledPath(const std::string& relativePath);
// Empty when the file is missing or unreadable.
std::vector<std::uint8_t> ReadInstalled(const std::string& relativePath);
// 0 x 0 when the file is missing or no PNG.
Rendering::SDecodedImage ReadInstalledPicture(const std::string& relativePath);
// RGBA of one pixel of a decoded picture.
const std::uint8_t* PixelAt(const Rendering::SDecodedImage& picture, int x, int y);
// Parses a file of the content folder ("data/feedback.xml").
bool ParseContent(const std::string& relativePath, CXmlDocument& document);

} // namespace Support
