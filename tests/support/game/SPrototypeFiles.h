// The seven prototype files of a test's own small prototype set, as text.
#pragma once

namespace Support {

struct SPrototypeFiles {
    const char* units = "";
    const char* weapons = "";
    const char* cities = "";
    const char* mappings = "";
    const char* terrain = "";
    const char* bridges = "";
    const char* rules = "";

    // Writes the files into a temporary folder and loads them into a fresh
    // prototype database; fails the test when they do not load.
    void Load() const;
};

} // namespace Support
