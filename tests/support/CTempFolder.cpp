/*
 * Creates a randomly named folder under the system's temporary directory, builds paths below it
 * and deletes the whole tree on destruction. Files are written and read in binary mode, so their
 * bytes pass through unchanged.
 */
#include "tests/support/CTempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace Support {

CTempFolder::CTempFolder()
{
    std::random_device entropy;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        const auto candidate = base / ("kv_test_" + std::to_string(entropy()));
        // False means the name already exists, so a collision draws another number instead of
        // sharing a folder; a real failure throws and thereby ends the loop.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate.string();
            return;
        }
    }
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTempFolder::operator/(const std::string& relative) const
{
    return m_path + "/" + relative;
}

void CTempFolder::WriteFile(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path path = *this / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string CTempFolder::ReadFile(const std::string& relative) const
{
    std::ifstream file(*this / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace Support
