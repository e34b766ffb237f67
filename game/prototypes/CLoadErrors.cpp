/*
 * Puts the file set last in front of each reported problem, so SetFile has to come before a file's
 * errors; GetText ends each message with a newline and is empty without errors.
 */
#include "game/prototypes/CLoadErrors.h"

namespace Korvath::Prototypes {

void CLoadErrors::Add(const std::string& element, const std::string& name, const std::string& problem)
{
    m_messages.push_back(m_file + ": " + element + " \"" + name + "\": " + problem);
}

void CLoadErrors::AddFileError(const std::string& problem)
{
    m_messages.push_back(m_file + ": " + problem);
}

std::string CLoadErrors::GetText() const
{
    std::string text;
    for (const std::string& message : m_messages) {
        text += message + "\n";
    }
    return text;
}

} // namespace Korvath::Prototypes
