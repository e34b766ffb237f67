/*
 * Points two process-wide settings, the working directory and the Documents override variable,
 * into the temporary folder of the base class, and puts both back on destruction.
 */
#include "tests/support/CSandboxFolder.h"

#include "engine/os/UserFolder.h"

#include <cstdlib>

namespace Support {

CSandboxFolder::CSandboxFolder()
    : m_previousWorkingFolder(std::filesystem::current_path())
{
    if (const char* documents = std::getenv(Os::DocumentsOverrideVariable)) {
        m_previousDocuments = documents;
    }
    std::filesystem::current_path(Path());
    ::setenv(Os::DocumentsOverrideVariable, DocumentsPath().c_str(), 1);
}

CSandboxFolder::~CSandboxFolder()
{
    if (m_previousDocuments) {
        ::setenv(Os::DocumentsOverrideVariable, m_previousDocuments->c_str(), 1);
    } else {
        ::unsetenv(Os::DocumentsOverrideVariable);
    }
    std::error_code ignored;
    // Runs before the base destructor removes the folder, so the process is no longer standing in
    // it; the error code keeps a failure from throwing here.
    std::filesystem::current_path(m_previousWorkingFolder, ignored);
}

} // namespace Support
