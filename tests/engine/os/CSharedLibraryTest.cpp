/*
 * Opens the C maths library by name and calls a function found in it; an unknown symbol and a
 * library that cannot be loaded both give null.
 */
#include "engine/os/CSharedLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedLibrary, FindsFunctionsOfALoadedLibrary)
{
    auto library = Os::CSharedLibrary::Open("libm.so.6");
    ASSERT_NE(library, nullptr);
    const auto cosine = library->FindFunction<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library->Find("GameExplorerInstallA"), nullptr);
}

TEST(SharedLibrary, AMissingLibraryIsNull)
{
    EXPECT_EQ(Os::CSharedLibrary::Open("GameuxInstallHelper.dll"), nullptr);
}

} // namespace
