/*
 * Turns the text of a level into an SLevelSource, checking form but not names or ranges. Parse
 * makes a CParser for one pass; Run walks the lines and either stores a line raw as a map row or
 * splits it into words for Statement. Statement chooses a branch by keyword and word count, and
 * StartMap switches Run into row mode by setting the counter of rows still due. A fault adds a
 * message and reading goes on, so one run can report several. Order matters in one place: a size
 * must come before the map.
 */
#include "tools/level_compiler/CLevelSourceParser.h"

#include <charconv>
#include <sstream>

namespace LevelCompiler {

namespace {

// Without a '#', find gives npos and substr keeps the whole line. A blank or comment-only line
// gives no words.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The end check refuses trailing text: "12x" stops at the 'x'. Empty text, a leading '+' and
// numbers too large for int fail too. After a failure value may still have changed, as "12x"
// leaves 12 in it.
bool ToInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && last == end;
}

bool ToFloat(const std::string& text, float& value)
{
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && last == end;
}

// An inner empty part is kept but a trailing one is not: "a,,b" gives three parts, "a," only one.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

class CParser {
public:
    CParser(const std::string& path, SLevelSource& source, std::vector<std::string>& errors)
        : m_path(path)
        , m_source(source)
        , m_errors(errors)
    {
        // Clears whatever the caller's source held, so no statement of an earlier parse remains.
        m_source = SLevelSource{};
        m_source.path = path;
    }

    void Run(const std::string& text)
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++m_line;
            // getline removes only the '\n'; a '\r' left from a CRLF ending would otherwise count
            // as a map character.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // Rows go in before any word splitting, so '#', spaces and blank lines inside the map
            // are kept as they are. Their width is not checked here.
            if (m_mapRowsLeft > 0) {
                m_source.map.push_back(line);
                --m_mapRowsLeft;
                continue;
            }
            const std::vector<std::string> words = Words(line);
            if (!words.empty()) {
                Statement(words);
            }
        }
        if (m_mapRowsLeft > 0) {
            Error("the map ends " + std::to_string(m_mapRowsLeft) + " rows early");
        }
        // Reported only when the list is empty, since an earlier fault, such as a refused map
        // statement, may be why there is no map.
        if (m_source.map.empty() && m_errors.empty()) {
            Error("no map");
        }
    }

private:
    void Error(const std::string& message)
    {
        m_errors.push_back(m_path + ":" + std::to_string(m_line) + ": " + message);
    }

    void Statement(const std::vector<std::string>& w)
    {
        const std::string& keyword = w[0];
        // Recorded before the form is checked, so a malformed statement also counts as the last
        // one of its keyword.
        m_source.lines[keyword] = m_line;
        if (keyword == "version" && w.size() == 2) {
            Int(w[1], m_source.version);
        } else if (keyword == "picture" && w.size() == 2) {
            m_source.picture = w[1];
        } else if (keyword == "geometry" && w.size() == 5) {
            Float(w[1], m_source.tileWidth);
            Float(w[2], m_source.sideHeight);
            Float(w[3], m_source.capHeight);
            Float(w[4], m_source.yOffset);
        } else if (keyword == "size" && w.size() == 3) {
            Int(w[1], m_source.columns);
            Int(w[2], m_source.rows);
        } else if (keyword == "legend" && w.size() == 3 && w[1].size() == 1) {
            // emplace keeps the first terrain for a character and reports the second.
            if (!m_source.legend.emplace(w[1][0], w[2]).second) {
                Error("the map character '" + w[1] + "' is given twice");
            }
        } else if (keyword == "map" && w.size() == 1) {
            StartMap();
        } else if ((keyword == "road" || keyword == "city") && w.size() >= 4 && w.size() % 2 == 0) {
            // An even count means keyword, name and whole pairs: "road dirt 3 4 3 5" is six words
            // and two tiles.
            Area(w, keyword == "road" ? m_source.roads : m_source.cities);
        } else if (keyword == "bridge" && w.size() == 5) {
            SSourceBridge bridge{w[1], {}, 0, m_line};
            if (Int(w[2], bridge.tile.first) && Int(w[3], bridge.tile.second) && Int(w[4], bridge.frame)) {
                m_source.bridges.push_back(bridge);
            }
        } else if (keyword == "unit" && w.size() >= 4) {
            Unit(w);
        } else {
            // Reached by an unknown keyword as well as by a known one with the wrong number of
            // words.
            Error("cannot read \"" + keyword + "\" with " + std::to_string(w.size() - 1) + " values");
        }
    }

    void StartMap()
    {
        if (!m_source.map.empty() || m_source.rows <= 0) {
            Error(m_source.rows <= 0 ? "the map comes before a size" : "a second map");
            return;
        }
        // The rows start on the line after the keyword. The count is copied, so a size statement
        // after the map does not alter how many rows are read.
        m_source.mapLine = m_line + 1;
        m_mapRowsLeft = m_source.rows;
    }

    void Area(const std::vector<std::string>& w, std::vector<SSourceArea>& areas)
    {
        SSourceArea area{w[1], {}, m_line};
        for (size_t i = 2; i + 1 < w.size(); i += 2) {
            STilePosition tile;
            // One bad number drops the whole area, not just its tile.
            if (!Int(w[i], tile.first) || !Int(w[i + 1], tile.second)) {
                return;
            }
            area.tiles.push_back(tile);
        }
        areas.push_back(std::move(area));
    }

    void Unit(const std::vector<std::string>& w)
    {
        SSourceUnit unit;
        unit.line = m_line;
        if (!Int(w[1], unit.tile.first) || !Int(w[2], unit.tile.second)) {
            return;
        }
        unit.prototype = w[3];
        for (size_t i = 4; i < w.size(); ++i) {
            const size_t equals = w[i].find('=');
            const std::string key = w[i].substr(0, equals);
            // A word without '=' is all key and has an empty value. The npos test is needed
            // because npos + 1 wraps to 0 and would return the whole word as the value.
            const std::string value = equals == std::string::npos ? std::string() : w[i].substr(equals + 1);
            if (key == "owner") {
                Int(value, unit.owner);
            } else if (key == "facing") {
                Int(value, unit.facing);
            } else if (key == "stack") {
                // A bad value is reported, but the unit is still stored; only a bad tile drops it.
                Int(value, unit.stackSize);
            } else if (key == "cargo" && !value.empty()) {
                unit.cargo = Split(value, ',');
            } else {
                Error("unknown unit setting \"" + w[i] + "\"");
            }
        }
        m_source.units.push_back(std::move(unit));
    }

    bool Int(const std::string& text, int& value)
    {
        if (!ToInt(text, value)) {
            Error("\"" + text + "\" is not a whole number");
            return false;
        }
        return true;
    }

    bool Float(const std::string& text, float& value)
    {
        if (!ToFloat(text, value)) {
            Error("\"" + text + "\" is not a number");
            return false;
        }
        return true;
    }

    const std::string& m_path;
    SLevelSource& m_source;
    std::vector<std::string>& m_errors;
    int m_line = 0;
    int m_mapRowsLeft = 0;
};

} // namespace

bool CLevelSourceParser::Parse(const std::string& path, const std::string& text, SLevelSource& source,
                               std::vector<std::string>& errors)
{
    // The caller's list may already hold messages, so success means that this parse added none.
    const size_t before = errors.size();
    CParser(path, source, errors).Run(text);
    return errors.size() == before;
}

} // namespace LevelCompiler
