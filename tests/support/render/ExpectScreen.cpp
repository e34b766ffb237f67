/*
 * Checks a rendered screen against a stored PNG. Each call first writes the actual pixels to the
 * start folder, so they can be inspected even when the compare fails. It then either rewrites the
 * golden or reads it, checks its size and counts the pixels that differ.
 */
#include "tests/support/render/ExpectScreen.h"

#include "tests/support/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Support {
namespace {

// GL fixtures change the working folder to the installation; screens go
// where the program was started (the build's test folder).
const std::filesystem::path StartFolder = std::filesystem::current_path();

bool UpdateRequested()
{
    // Only the exact value "1" counts; an unset variable or any other text leaves the goldens
    // alone.
    const char* update = std::getenv("KV_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

int CountDifferentPixels(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected)
{
    // Both buffers must have the same size, which the caller's asserts ensure. Alpha is skipped,
    // and the break counts a pixel once however many channels are off. A channel of 100 against
    // 108 passes, 100 against 109 differs.
    int different = 0;
    for (std::size_t i = 0; i + 3 < actual.size(); i += 4) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (std::abs(actual[i + k] - expected[i + k]) > 8) {
                ++different;
                break;
            }
        }
    }
    return different;
}

} // namespace

void ExpectScreen(const std::string& goldenFolder, const std::string& name, const std::vector<std::uint8_t>& rgba,
                  int width, int height)
{
    // A failed ASSERT returns from this function only; the calling test continues.
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) << name;
    const std::string actualPath = (StartFolder / (name + ".png")).string();
    EXPECT_TRUE(WritePngFile(actualPath, rgba, width, height)) << actualPath;
    const std::string golden = goldenFolder + "/" + name + ".png";
    if (UpdateRequested()) {
        std::filesystem::create_directories(goldenFolder);
        ASSERT_TRUE(WritePngFile(golden, rgba, width, height)) << golden;
        return;
    }
    int goldenWidth = 0;
    int goldenHeight = 0;
    const std::vector<std::uint8_t> expected = ReadPngFile(golden, goldenWidth, goldenHeight);
    ASSERT_FALSE(expected.empty()) << "no golden " << golden << " (KV_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(goldenWidth, width) << golden;
    ASSERT_EQ(goldenHeight, height) << golden;
    // Integer division rounds the limit down: 256 x 128 pixels allow 32768 / 500 = 65 differing
    // ones.
    EXPECT_LE(CountDifferentPixels(rgba, expected), width * height / 500) << name << " differs from " << golden;
}

} // namespace Support
