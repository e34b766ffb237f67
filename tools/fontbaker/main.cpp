// Bakes the game's bitmap fonts: for each "key=face file=pixel size" argument
// it writes <output>/<key>.fnt and its page <output>/<key>_0.png.
#include "tools/fontbaker/BakedFont.h"
#include "tools/fontbaker/FontFileWriter.h"
#include "tools/fontbaker/PagePacker.h"

#include <png.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

struct SRequest {
    std::string key;
    std::string faceFile;
    int size = 0;
};

// Splits at the first and the last '=', so the face path may itself hold one: "a=b=c=24" gives key
// a, face file b=c and size 24. With a single '=' both searches meet at the same place and the
// argument is refused.
bool Parse(const std::string& argument, SRequest& request)
{
    const std::size_t first = argument.find('=');
    const std::size_t last = argument.rfind('=');
    if (first == std::string::npos || first == last) {
        return false;
    }
    request.key = argument.substr(0, first);
    request.faceFile = argument.substr(first + 1, last - first - 1);
    const char* digits = argument.data() + last + 1;
    const char* end = argument.data() + argument.size();
    const auto [parsed, error] = std::from_chars(digits, end, request.size);
    // Comparing parsed with end refuses trailing text such as "24px", and a missing number already
    // fails in from_chars. Accepted sizes are 1 to 199.
    return error == std::errc{} && parsed == end && !request.key.empty() && request.size > 0 && request.size < 200;
}

bool WritePng(const std::string& path, const SBakedFont& font)
{
    const std::vector<std::uint8_t> rgba = DrawPage(font);
    png_image image;
    // libpng's simplified API expects a zeroed png_image with its version set. The row stride of 0
    // passed below stands for tightly packed rows, which is how DrawPage lays them out.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(font.pageWidth);
    image.height = static_cast<png_uint_32>(font.pageHeight);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

bool Bake(const std::string& folder, const SRequest& request)
{
    SBakedFont font;
    if (!BakeFont(request.faceFile, request.size, font)) {
        return false;
    }
    // Packing comes before WritePng because DrawPage reads the glyph positions and page size set
    // here.
    if (!PackPage(font, 2048)) {
        std::fprintf(stderr, "%s: the glyphs do not fit one page\n", request.key.c_str());
        return false;
    }
    const std::string pageName = request.key + "_0.png";
    if (!WritePng(folder + "/" + pageName, font)) {
        std::fprintf(stderr, "%s: cannot write the page\n", pageName.c_str());
        return false;
    }
    std::ofstream out(folder + "/" + request.key + ".fnt", std::ios::binary | std::ios::trunc);
    out << WriteFontFile(font, "Arial", pageName);
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <key>=<face file>=<pixel size>...\n", argv[0]);
        return 2;
    }
    // Requests are baked in argument order and the first failure ends the run, leaving fonts
    // already written in place. Exit code 2 marks a bad command line, 1 a failed bake.
    for (int i = 2; i < argc; ++i) {
        SRequest request;
        if (!Parse(argv[i], request)) {
            std::fprintf(stderr, "not a font request: %s\n", argv[i]);
            return 2;
        }
        if (!Bake(argv[1], request)) {
            return 1;
        }
    }
    return 0;
}
