/*
 * Checks where the documents folder is looked for: the override variable first, then
 * XDG_DOCUMENTS_DIR, then the entry in user-dirs.dirs, and last Documents in the home folder.
 * Environment variables belong to the whole process, so the tests change them through scoped
 * objects that put the old values back.
 */
#include "engine/os/UserFolder.h"

#include "engine/os/Files.h"
#include "tests/support/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears a variable for one test and puts the old value back.
class CScopedVariable {
public:
    CScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        // The value is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~CScopedVariable()
    {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* m_name;
    // Empty means that the variable was not set at all, and the destructor then removes it instead
    // of setting an empty text.
    std::optional<std::string> m_old;
};

TEST(UserFolder, OverrideWinsAndIsCreated)
{
    Support::CTempFolder temp;
    CScopedVariable override(Os::DocumentsOverrideVariable, (temp / "docs/deep/").c_str());
    // Both missing levels are created, and the trailing slash is dropped from the result.
    EXPECT_EQ(Os::DocumentsFolder(), temp / "docs/deep");
    EXPECT_TRUE(Os::IsFolder(temp / "docs/deep"));
}

TEST(UserFolder, FallsBackThroughXdgUserDirsAndHome)
{
    Support::CTempFolder temp;
    CScopedVariable noOverride(Os::DocumentsOverrideVariable, nullptr);
    CScopedVariable home("HOME", temp.Path().c_str());
    {
        CScopedVariable xdg("XDG_DOCUMENTS_DIR", (temp / "xdg").c_str());
        EXPECT_EQ(Os::DocumentsFolder(), temp / "xdg");
    }
    // The inner object has put back whatever value the variable had before, so it must be cleared
    // again here.
    CScopedVariable noXdg("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_EQ(Os::DocumentsFolder(), temp / "Documents");

    temp.WriteFile(".config/user-dirs.dirs", "# written by a desktop\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // HOME points to the temporary folder, so $HOME in the entry expands to it, and the entry wins
    // over the Documents folder used before.
    EXPECT_EQ(Os::DocumentsFolder(), temp / "Dokumente");
    EXPECT_TRUE(Os::IsFolder(temp / "Dokumente"));
}

} // namespace
