// Checks built GUI definition files with the toolkit's own reader: every
// record a window names exists, class words are known, each class has its
// number of lines, scrollbars have the children they address by index, names
// are plain and their ids unique across the data and the code, every picture
// and font named is installed, and no byte ends a file early. Each problem
// names the file and the record. Reads the theme folders of the toolkit's
// state, so gui.ini is read first.
#pragma once

#include "gui/core/CGUIWindowCreators.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class CGUIDefinitionValidator {
public:
    // folder holds the definition files; installation the pictures and fonts.
    CGUIDefinitionValidator(std::filesystem::path folder, std::filesystem::path installation);

    // One line per problem, "<file>: <record>: <what>"; empty when sound.
    // codeNames are the window names the code spells out: their ids must not
    // meet another name's.
    std::vector<std::string> Run(const std::set<std::string>& codeNames);

    // The thirteen definition files, in the order they are checked.
    static const std::vector<std::string>& DefinitionFiles();

private:
    struct SRecordInfo {
        std::string file;
        std::string className;
        std::vector<std::string> children;
    };

    void Fail(const std::string& file, const std::string& record, const std::string& what);
    std::string ClassOf(const std::string& file, const std::string& name);
    void CheckFile(const std::string& file);
    void CheckRecord(const std::string& file, const std::string& name);
    void CheckScrollbarParts(const std::string& file, const std::string& name, const SRecordInfo& info);
    bool Installed(const std::string& path) const;
    void CheckPictures(const std::string& file, const std::string& name, const std::vector<std::string>& values);
    void CheckFont(const std::string& file, const std::string& name, const std::vector<std::string>& values);
    void CheckChildRecords();
    void CheckIds(const std::set<std::string>& codeNames);

    std::filesystem::path m_folder;
    std::filesystem::path m_installation;
    const CGUIWindowCreators m_creators; // the class words and their files
    std::map<std::string, SRecordInfo> m_records;
    std::vector<std::string> m_problems;
};
