// The golden compare of screenshot tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Support {

// Compares RGBA8 pixels (rows from the top) with <goldenFolder>/<name>.png:
// a pixel differs when a colour channel is off by more than 8, and at most
// 1/500 of the pixels may differ (rasterisers differ in the last bit of
// blending and on edges). A missing golden fails. KV_UPDATE_GOLDEN=1 writes
// the golden instead. Every call leaves the actual screen as <name>.png in
// the folder the test program started in, for a look.
void ExpectScreen(const std::string& goldenFolder, const std::string& name, const std::vector<std::uint8_t>& rgba,
                  int width, int height);

} // namespace Support
