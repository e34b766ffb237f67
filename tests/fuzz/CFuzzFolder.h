// A folder of this fuzzing process alone, for readers that take a path:
// parallel jobs never write over each other's input. Removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz {

class CFuzzFolder {
public:
    CFuzzFolder();
    ~CFuzzFolder();
    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;

    // The absolute path of a file in the folder.
    std::string PathOf(const std::string& name) const { return m_path + "/" + name; }
    // Writes the bytes under the name (replacing the file); returns its path.
    std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const;

private:
    std::string m_path;
};

} // namespace Fuzz
