/*
 * Turns the text of a GUI source file into records, one field per line. ParseFile splits each
 * trimmed line into a keyword and the rest and hands it to ParseField, which stores the value in
 * the latest record or reports through Fail. Fail builds its message from m_path and m_line, so
 * ParseFile keeps both current before a field is parsed. Number lists and 0x colours are converted
 * here to the form in which the writer puts them out.
 */
#include "tools/gui_builder/CGuiSourceParser.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Classes whose records carry the parent lines (draggable, children).
constexpr const char* ParentClasses[] = {"Menu",       "TooltipMenu", "Dialog",    "LabelField",        "ListField",
                                         "RadioGroup", "Table",       "ScrollBar", "ScrollBarContainer"};
// Records of these classes keep parent false, so the writer gives them no Drag, Count or Child
// lines.
constexpr const char* LeafClasses[] = {"SimpleButton",  "CommonButton", "CheckButton",
                                       "ElementButton", "EditField",    "ProgressBar"};

// Source files are opened in binary mode, so CRLF endings leave '\r' at the end of the text. For a
// line of just "\r", first is 0 and last is npos, so the length wraps to 0 and the result is
// empty.
std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream stream(text);
    while (std::getline(stream, piece, separator)) {
        pieces.push_back(Trim(piece));
    }
    // getline yields nothing after a final separator, so the empty last entry is added here:
    // "a.png | | |" gives four pieces, three of them empty. Empty text gives no pieces.
    if (!text.empty() && text.back() == separator) {
        pieces.emplace_back();
    }
    return pieces;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

bool IsInteger(const std::string& text)
{
    // The sign is skipped just when something follows it: "-5" passes, while "-" alone fails in
    // the digit loop and empty text fails below.
    std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (i == text.size()) {
        return false;
    }
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// "0xAARRGGBB" or a decimal number, written as the decimal the toolkit reads.
bool ToColour(const std::string& text, std::string& decimal)
{
    // The length test leaves eight characters after 0x, so the value fits 32 bits: "0xFF0000FF"
    // becomes "4278190335". A shorter form such as "0xFFF" falls through and fails as a decimal.
    if (text.size() == 10 && text.compare(0, 2, "0x") == 0) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(text.c_str() + 2, &end, 16);
        if (*end != '\0') {
            return false;
        }
        decimal = std::to_string(value);
        return true;
    }
    if (!IsInteger(text) || text[0] == '-') {
        return false;
    }
    decimal = text;
    return true;
}

bool IsOneOf(const std::string& word, const char* const* list, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (word == list[i]) {
            return true;
        }
    }
    return false;
}

// Numbers joined by single blanks, as the reader splits them.
bool ToNumbers(const std::string& text, std::size_t count, std::string& joined)
{
    const std::vector<std::string> words = Words(text);
    if (words.size() != count) {
        return false;
    }
    // After a failure joined may hold the first few numbers, so callers must treat false as a
    // fault and not use the text.
    joined.clear();
    for (const std::string& word : words) {
        if (!IsInteger(word)) {
            return false;
        }
        joined += (joined.empty() ? "" : " ") + word;
    }
    return true;
}

// What the reader cannot take: '/' starts a comment, ">cont" continues a
// line, 0xFF ends the file, a TAB would split the tag.
const char* ValueFault(const std::string& value)
{
    if (value.find('/') != std::string::npos) {
        return "a '/' (paths use '\\')";
    }
    if (value.find('\t') != std::string::npos) {
        return "a TAB";
    }
    if (value.find('\xFF') != std::string::npos) {
        return "the byte 0xFF";
    }
    if (value.size() >= 5 && value.compare(value.size() - 5, 5, ">cont") == 0) {
        return "the continuation marker \">cont\"";
    }
    return nullptr;
}

} // namespace

bool CGuiSourceParser::Fail(const std::string& message)
{
    // The constant false result lets callers write "return Fail(...)" or place it after || as the
    // failing branch.
    m_error = m_path + ":" + std::to_string(m_line) + ": " + message;
    return false;
}

bool CGuiSourceParser::ParseField(const std::string& key, const std::string& value, SGuiSourceRecord& record)
{
    if (const char* fault = ValueFault(value)) {
        return Fail(std::string("value holds ") + fault);
    }
    if (key == "class") {
        if (!IsOneOf(value, ParentClasses, std::size(ParentClasses)) &&
            !IsOneOf(value, LeafClasses, std::size(LeafClasses))) {
            return Fail("unknown class \"" + value + "\"");
        }
        record.className = value;
        record.parent = IsOneOf(value, ParentClasses, std::size(ParentClasses));
        return true;
    }
    if (key == "description") {
        record.description = value;
        return true;
    }
    if (key == "text") {
        record.text = value;
        return true;
    }
    if (key == "at" || key == "size") {
        // Extra blanks are folded on the way, so "760   390" is stored as "760 390"; negative
        // numbers are accepted.
        return ToNumbers(value, 2, key == "at" ? record.position : record.size) || Fail(key + " needs two integers");
    }
    if (key == "atlas") {
        record.atlas = true;
        record.atlasPicture = value;
        return true;
    }
    if (key == "pictures" || key == "frames") {
        // Both keys fill record.pictures, and the writer picks its tags by the atlas flag, so the
        // key has to agree with the flag as it stands at this line.
        if ((key == "frames") != record.atlas) {
            return Fail(record.atlas ? "an atlas record gives frames, not pictures"
                                     : "frames need an atlas line first");
        }
        const std::vector<std::string> pieces = Split(value, '|');
        if (pieces.size() != 4) {
            return Fail(key + " needs four entries separated by '|'");
        }
        for (int state = 0; state < 4; ++state) {
            const std::string& piece = pieces[state];
            std::string& target = record.pictures[state];
            // A frame entry needs four integers. A picture entry starting with 0x is converted as
            // a colour; other text, empty included, is stored as it stands, and the comma
            // expression then yields true.
            const bool ok = key == "frames"
                                ? ToNumbers(piece, 4, target)
                                : (piece.compare(0, 2, "0x") == 0 ? ToColour(piece, target) : (target = piece, true));
            if (!ok) {
                return Fail(key + " entry " + std::to_string(state) + " is not valid: \"" + piece + "\"");
            }
        }
        return true;
    }
    if (key == "font") {
        const std::vector<std::string> words = Words(value);
        static constexpr const char* Styles[] = {"normal", "bold", "italic", "bolditalic"};
        if (words.size() != 3 || !IsInteger(words[1])) {
            return Fail("font needs a name, a size and a style");
        }
        // The position in Styles is the value stored, so bold becomes "1". The record is changed
        // after the style has matched, so a fault leaves its font fields alone.
        for (int style = 0; style < 4; ++style) {
            if (words[2] == Styles[style]) {
                record.fontName = words[0];
                record.fontSize = words[1];
                record.style = std::to_string(style);
                return true;
            }
        }
        return Fail("font style must be normal, bold, italic or bolditalic");
    }
    if (key == "colours") {
        const std::vector<std::string> words = Words(value);
        if (words.empty() || words.size() > 4) {
            return Fail("colours needs one to four colours");
        }
        // Clearing removes the default white, so the list holds just the given colours:
        // "0xFFFFFFFF 0xFF000000" becomes "4294967295,4278190080".
        record.colours.clear();
        for (const std::string& word : words) {
            std::string decimal;
            if (!ToColour(word, decimal)) {
                return Fail("colour \"" + word + "\" is neither 0xAARRGGBB nor decimal");
            }
            record.colours += (record.colours.empty() ? "" : ",") + decimal;
        }
        return true;
    }
    if (key == "align") {
        return (IsInteger(value) && (record.alignment = value, true)) || Fail("align needs an integer");
    }
    if (key == "drag") {
        return ((value == "0" || value == "1") && (record.draggable = value, true)) || Fail("drag is 0 or 1");
    }
    if (key == "children") {
        // Names are appended, so several children lines in one record add up in order.
        for (const std::string& child : Words(value)) {
            record.children.push_back(child);
        }
        return true;
    }
    if (key == "line") {
        const std::size_t blank = value.find(' ');
        // The tag ends at the first blank: "Header 40" gives tag Header and value 40. Looking for
        // a space is enough because ValueFault has already refused TABs.
        SGuiSourceLine line{value.substr(0, blank), blank == std::string::npos ? "" : Trim(value.substr(blank))};
        if (line.tag.empty() || line.tag.size() > 6) {
            return Fail("a line's tag has 1 to 6 characters");
        }
        record.ownLines.push_back(line);
        return true;
    }
    return Fail("unknown field \"" + key + "\"");
}

bool CGuiSourceParser::ParseFile(const std::string& path, std::vector<SGuiSourceRecord>& records)
{
    m_path = path;
    m_line = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        m_error = path + ": cannot be read";
        return false;
    }
    SGuiSourceRecord* record = nullptr;
    std::string text;
    while (std::getline(file, text)) {
        ++m_line;
        const std::string line = Trim(text);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t blank = line.find_first_of(" \t");
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : Trim(line.substr(blank));
        if (key == "record") {
            records.push_back({});
            // push_back may move the records, so the pointer is taken anew after each one; nothing
            // else adds to the vector while it is in use.
            record = &records.back();
            record->name = value;
            record->origin = path + ":" + std::to_string(m_line);
            continue;
        }
        if (!record) {
            return Fail("a field before the first record");
        }
        if (!ParseField(key, value, *record)) {
            return false;
        }
    }
    // A missing class can be known only after the last field, when m_line stands at the end of the
    // file, so the message uses the record's own origin.
    for (const SGuiSourceRecord& made : records) {
        if (made.className.empty()) {
            m_error = made.origin + ": record " + made.name + " has no class";
            return false;
        }
    }
    return true;
}
