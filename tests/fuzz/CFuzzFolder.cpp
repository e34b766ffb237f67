/*
 * Creates a folder of its own under the system's temporary folder, writes inputs into it and
 * deletes it with its contents at the end.
 */
#include "tests/fuzz/CFuzzFolder.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace Fuzz {

CFuzzFolder::CFuzzFolder()
{
    std::random_device entropy;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        const std::filesystem::path candidate = base / ("kv-fuzz-" + std::to_string(entropy()));
        // Returns false if the folder already exists, so another number is drawn; other errors
        // throw.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate.string();
            return;
        }
    }
}

CFuzzFolder::~CFuzzFolder()
{
    // With an error code remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CFuzzFolder::Write(const std::string& name, const std::uint8_t* data, std::size_t size) const
{
    const std::string path = PathOf(name);
    // The unnamed stream closes at the end of this statement, before a reader gets the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace Fuzz
