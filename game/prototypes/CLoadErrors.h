// The data errors found while the prototype files load, each naming the file,
// the element and the name at fault.
#pragma once

#include <string>
#include <vector>

namespace Korvath::Prototypes {

class CLoadErrors {
public:
    // The file that later errors are charged to.
    void SetFile(const std::string& path) { m_file = path; }

    // Adds "<file>: <element> \"<name>\": <problem>".
    void Add(const std::string& element, const std::string& name, const std::string& problem);
    // Adds "<file>: <problem>" for faults of the whole file.
    void AddFileError(const std::string& problem);

    bool IsEmpty() const { return m_messages.empty(); }
    const std::vector<std::string>& GetMessages() const { return m_messages; }
    // All messages, one a line.
    std::string GetText() const;

private:
    std::string m_file;
    std::vector<std::string> m_messages;
};

} // namespace Korvath::Prototypes
