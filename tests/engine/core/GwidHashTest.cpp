#include "engine/core/GwidHash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(GwidHash, KnownIds)
{
    const struct {
        const char* name;
        GWID id;
    } cases[] = {
        {"abc", 3038},
        {"a", 97},
        {"ab", 463405},
        {"abcd", 226767},
        {"abcde", 1706},
        {"GWID_MENU_MAINMENU", 3066490},
        {"GWID_SIMPLEBUTTON_FINISHROUND", 1896677},
        {"GWID_SCROLLBAR_SPINBAR", 2528453},
        {"", 0xFFFFFFFFu},
        {nullptr, 0xFFFFFFFFu},
        {"\x01\xFF", 0xFFFFFFFFu}, // the final divisor sums to 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GwidHash(c.name), c.id) << (c.name ? c.name : "(null)");
    }
}

// Every two-byte name and many long ones of arbitrary bytes: a trap would
// kill the program, the sanitizer build sees any signed overflow, and the
// digest pins the ids, so a change of the hash on bytes above 127 fails here.
TEST(GwidHash, NeverTrapsOnArbitraryBytes)
{
    GWID digest = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const char name[3] = {static_cast<char>(first), static_cast<char>(second), '\0'};
            digest = digest * 31 + GwidHash(name);
        }
    }
    // Raw generator output: its sequence is fixed by the standard, unlike the
    // distributions'.
    std::mt19937 generator(20261221);
    for (int round = 0; round < 100000; ++round) {
        std::string name(3 + generator() % 22, '\0');
        for (char& c : name) {
            c = static_cast<char>(1 + generator() % 255);
        }
        digest = digest * 31 + GwidHash(name.c_str());
    }
    EXPECT_EQ(digest, 1946691991u);
}

// Every pair of distinct names that share an id, as "A and B".
std::vector<std::string> Collisions(const std::set<std::string>& names)
{
    std::map<GWID, std::string> owners;
    std::vector<std::string> collisions;
    for (const std::string& name : names) {
        const auto [owner, inserted] = owners.emplace(GwidHash(name.c_str()), name);
        if (!inserted) {
            collisions.push_back(owner->second + " and " + name + " both hash to " + std::to_string(owner->first));
        }
    }
    return collisions;
}

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void CollectNames(const std::string& text, std::set<std::string>& names)
{
    for (std::size_t at = text.find("GWID_"); at != std::string::npos; at = text.find("GWID_", at + 1)) {
        std::size_t end = at;
        while (end < text.size() && IsNameCharacter(text[end])) {
            ++end;
        }
        names.insert(text.substr(at, end - at));
    }
}

// Widget names as the code and the installation's sources spell them. Tests
// are left out: they may hold invented names on purpose.
std::set<std::string> NamesInSourceTree()
{
    namespace fs = std::filesystem;
    std::set<std::string> names;
    for (const char* top : {"engine", "gui", "game", "app", "tools", "content"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(fs::path(KV_SOURCE_DIR) / top, error), end; !error && it != end;
             it.increment(error)) {
            if (!it->is_regular_file(error)) {
                continue;
            }
            std::ifstream file(it->path(), std::ios::binary);
            CollectNames(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), names);
        }
    }
    return names;
}

TEST(GwidHash, CollisionCheckNamesBothWidgets)
{
    const std::vector<std::string> collisions =
        Collisions({"GWID_SIMPLEBUTTON_UNITSPECIALACTION", "GWID_COMMONBUTTON_ARROWUPBUYMENU36", "GWID_MENU_MAINMENU"});
    ASSERT_EQ(collisions.size(), 1u);
    EXPECT_EQ(collisions[0],
              "GWID_COMMONBUTTON_ARROWUPBUYMENU36 and GWID_SIMPLEBUTTON_UNITSPECIALACTION both hash to 1588995");
}

TEST(GwidHash, EveryWidgetNameInCodeAndContentHasItsOwnId)
{
    ASSERT_TRUE(std::filesystem::is_directory(std::filesystem::path(KV_SOURCE_DIR) / "engine"));
    for (const std::string& collision : Collisions(NamesInSourceTree())) {
        ADD_FAILURE() << collision;
    }
}

} // namespace
