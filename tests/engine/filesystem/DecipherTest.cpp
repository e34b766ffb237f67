/*
 * Fixes the cipher's output byte for byte, and checks that a second pass restores the input, so
 * one function serves both directions.
 */
#include "engine/filesystem/Decipher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string Ciphered(std::string bytes)
{
    FileSystem::Decipher(bytes.data(), bytes.size());
    return bytes;
}

TEST(Decipher, KeyStreamIsSeededByTheLengthAndTakesTheTopByte)
{
    // The format of the shipped files and of the encipher tool.
    EXPECT_EQ(Ciphered("abc"), "\x5d\xee\xbc");
    EXPECT_EQ(Ciphered(std::string(1, '\0')), "\x3c");
}

TEST(Decipher, TwiceGivesTheBytesBack)
{
    // A fixed seed gives the same bytes on every run.
    std::mt19937 random(7);
    for (const std::size_t length : {0u, 1u, 4097u}) {
        std::string plain(length, '\0');
        for (char& c : plain) {
            c = static_cast<char>(random());
        }
        const std::string ciphered = Ciphered(plain);
        ASSERT_EQ(ciphered.size(), length);
        // Empty data has nothing to change, so it equals its ciphered form.
        if (length > 0) {
            EXPECT_NE(ciphered, plain) << length;
        }
        EXPECT_EQ(Ciphered(ciphered), plain) << length;
    }
}

TEST(Decipher, GivenKeyRepeatsOverTheData)
{
    std::string data = "abcde";
    // The key is combined by exclusive or: 'a' ^ 1 and 'b' ^ 2 both give 0x60, then the key starts
    // again with 'c' ^ 1 = 0x62.
    FileSystem::Decipher(data.data(), data.size(), "\x01\x02", 2);
    EXPECT_EQ(data, "\x60\x60\x62\x66\x64");
}

} // namespace
