// PNG files of RGBA8 pixels (rows from the top) for golden screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Support {

// false when the file cannot be written.
bool WritePngFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
// Empty (and 0 x 0) when the file cannot be read.
std::vector<std::uint8_t> ReadPngFile(const std::string& path, int& width, int& height);

} // namespace Support
