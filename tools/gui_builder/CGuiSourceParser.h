// Reads the GUI source tables (the format is described in main.cpp) into
// records; every fault names the file and line.
#pragma once

#include "tools/gui_builder/SGuiSourceRecord.h"

#include <string>
#include <vector>

class CGuiSourceParser {
public:
    // Appends the records of one source file; false after the first fault,
    // which GetError describes.
    bool ParseFile(const std::string& path, std::vector<SGuiSourceRecord>& records);
    const std::string& GetError() const { return m_error; }

private:
    bool ParseField(const std::string& key, const std::string& value, SGuiSourceRecord& record);
    bool Fail(const std::string& message);

    std::string m_path;
    int m_line = 0;
    std::string m_error;
};
