#include "gui/core/CGUIDefinitionReader.h"

#include <cassert>
#include <cfloat>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* TypeWords[] = {"T_INT",    "T_UINT", "T_SHORT", "T_LONG",  "T_ULONG", "T_FLOAT",
                                     "T_DOUBLE", "T_RECT", "T_POINT", "T_PCHAR", "T_BOOL"};

// The kind of destination each type code writes.
constexpr SGUIDestination::Kind KindOfType[] = {
    SGUIDestination::Int32,  SGUIDestination::UInt32, SGUIDestination::Int16,  SGUIDestination::Int32,
    SGUIDestination::UInt32, SGUIDestination::Float,  SGUIDestination::Double, SGUIDestination::Rect,
    SGUIDestination::Point,  SGUIDestination::Text,   SGUIDestination::Bool};

constexpr int TypeCount = static_cast<int>(sizeof(TypeWords) / sizeof(TypeWords[0]));
constexpr int EndOfFile = -1;
// Far above any definition file; a larger one is refused before it is kept.
constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
// Far above the granularity of any file system's modification times.
constexpr std::chrono::seconds SettleTime{2};

// The whole file into bytes (emptied first); false when it is larger than
// the limit or cannot be read.
bool ReadWholeFile(std::FILE* file, std::string& bytes)
{
    bytes.clear();
    char chunk[16384];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof(chunk), file);
        if (bytes.size() + got > MaxFileBytes) {
            return false;
        }
        bytes.append(chunk, got);
        if (got < sizeof(chunk)) {
            return std::ferror(file) == 0;
        }
    }
}

// Splits at each blank; every piece read as the C library's atol cut to
// 32 bits, an empty piece as 0. Pieces beyond count are dropped.
void ReadNumbers(const std::string& value, int32_t* numbers, std::size_t count)
{
    std::size_t index = 0;
    std::size_t start = 0;
    while (index < count) {
        const std::size_t blank = value.find(' ', start);
        const std::string piece = value.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        numbers[index++] = GuiReadInt(piece.c_str());
        if (blank == std::string::npos) {
            break;
        }
        start = blank + 1;
    }
}

float ToFloat(double value)
{
    // Out of range would be undefined; the nearest float stands in.
    if (value > static_cast<double>(FLT_MAX)) {
        return FLT_MAX;
    }
    if (value < -static_cast<double>(FLT_MAX)) {
        return -FLT_MAX;
    }
    return static_cast<float>(value);
}

} // namespace

int32_t GuiReadInt(const char* text)
{
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}

uint32_t GuiReadUnsigned(const char* text)
{
    return static_cast<uint32_t>(std::strtoull(text, nullptr, 10));
}

bool GuiReadsAsZero(const char* text)
{
    return std::strtoll(text, nullptr, 10) == 0;
}

CGUIDefinitionReader& GetGuiDefinitionReader()
{
    static CGUIDefinitionReader reader;
    return reader;
}

int CGUIDefinitionReader::TypeOfWord(const std::string& word)
{
    for (int type = 0; type < TypeCount; ++type) {
        if (word == TypeWords[type]) {
            return type;
        }
    }
    return T_UNKNOWN;
}

void CGUIDefinitionReader::SetFields(const char* format, std::initializer_list<SGUIDestination> destinations)
{
    m_fields.clear();
    const std::string text = format ? format : "";
    auto destination = destinations.begin();
    std::size_t start = 0;
    while (start <= text.size() && destination != destinations.end()) {
        const std::size_t blank = text.find(' ', start);
        const std::string word = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        AddField(TypeOfWord(word), *destination++, false);
        if (blank == std::string::npos) {
            break;
        }
        start = blank + 1;
    }
    assert(destination == destinations.end() && "more destinations than type words");
}

void CGUIDefinitionReader::AddField(int type, SGUIDestination destination, bool clearFirst)
{
    if (clearFirst) {
        m_fields.clear();
    }
    const bool known = type >= 0 && type < TypeCount;
    assert(known && "unknown type word");
    // A destination of the wrong kind is never written through.
    const bool fits = known && KindOfType[type] == destination.kind;
    assert((!known || fits) && "destination does not fit its type word");
    m_fields.push_back({fits ? type : static_cast<int>(T_UNKNOWN), destination});
}

bool CGUIDefinitionReader::ContainsWordNoCase(const char* word, const char* text)
{
    if (!word || !text) {
        return false;
    }
    std::string upper = word;
    for (char& c : upper) {
        if (c >= 'a') {
            c = static_cast<char>(c - 32);
        }
    }
    return std::strstr(text, upper.c_str()) != nullptr;
}

// The byte 0xFF ends the file like EOF (the original read into a signed
// char); a CR right before an LF is not part of the line.
int CGUIDefinitionReader::ReadChar()
{
    if (m_at >= m_text->size()) {
        return EndOfFile;
    }
    const auto c = static_cast<unsigned char>((*m_text)[m_at++]);
    if (c == 0xFF) {
        return EndOfFile;
    }
    if (c == '\r' && m_at < m_text->size() && (*m_text)[m_at] == '\n') {
        ++m_at;
        return '\n';
    }
    return c;
}

bool CGUIDefinitionReader::ReadLine(bool withTag)
{
    m_tag.clear();
    m_value.clear();
    int c = ReadChar();
    // Comment and empty lines; the line after them always has a tag.
    while (c == '/' || c == '\n') {
        while (c != '\n' && c != EndOfFile) {
            c = ReadChar();
        }
        if (c == EndOfFile) {
            break;
        }
        withTag = true;
        c = ReadChar();
    }
    if (c == EndOfFile) {
        m_atEnd = true;
        return false;
    }
    if (withTag) {
        while (c != '\t' && c != '\n' && c != EndOfFile && m_tag.size() < TagCapacity) {
            m_tag += static_cast<char>(c);
            c = ReadChar();
        }
        // The separator goes; after 7 tag characters the 8th is lost and
        // the rest up to and including the TAB starts the value.
        if (c == '\t' || (m_tag.size() == TagCapacity && c != '\n' && c != EndOfFile)) {
            c = ReadChar();
        }
        if (!m_tag.empty()) {
            m_tag.pop_back();
        }
    }
    while (c != '\n' && c != EndOfFile) {
        if (c == '/') {
            // The separator before a trailing comment goes too; the rest of
            // the line is left for the next read, which skips it.
            if (!m_value.empty()) {
                m_value.pop_back();
            }
            return true;
        }
        if (m_value.size() < ValueCapacity) {
            m_value += static_cast<char>(c);
        }
        c = ReadChar();
    }
    if (c == EndOfFile) {
        m_atEnd = true;
    }
    return true;
}

bool CGUIDefinitionReader::SkipToMarker()
{
    for (;;) {
        const std::size_t position = m_at;
        if (!ReadLine(true)) {
            return false;
        }
        if (m_value == "DATA" || m_value == "HEADER" || m_tag == "ID") {
            m_at = position;
            m_atEnd = false;
            return true;
        }
        if (m_atEnd) {
            return false;
        }
    }
}

// The lines a scan for a name would compare, each name at its first such
// line: a scan matches only the file's first line and the lines where a
// skip stops (and the line after a DATA line).
void CGUIDefinitionReader::IndexRecords(SFileText& file)
{
    m_at = 0;
    m_atEnd = false;
    for (;;) {
        const std::size_t lineAt = m_at;
        if (!ReadLine(true)) {
            break;
        }
        if (m_value == "DATA") {
            continue;
        }
        file.places.emplace(m_value, lineAt);
        if (!SkipToMarker()) {
            break;
        }
    }
    file.indexed = true;
}

// Leaves the reader after the record's first line, as the scan did.
bool CGUIDefinitionReader::FindRecord(SFileText& file, const char* name)
{
    if (!file.indexed) {
        IndexRecords(file);
    }
    const auto place = file.places.find(name);
    if (place == file.places.end()) {
        return false;
    }
    m_at = place->second;
    m_atEnd = false;
    return ReadLine(true);
}

void CGUIDefinitionReader::ReadText(std::string& target, std::size_t capacity)
{
    target.clear();
    std::string value = m_value;
    for (;;) {
        const std::size_t n = value.size();
        const bool continues = n > 10 && value.compare(n - 5, 5, ">cont") == 0;
        if (!continues) {
            target += value;
            break;
        }
        target.append(value, 0, n - 5);
        target += ' ';
        if (m_atEnd || !ReadLine(false)) {
            break;
        }
        value = m_value;
    }
    if (target.size() > capacity) {
        target.resize(capacity);
    }
}

void CGUIDefinitionReader::Store(const SField& field)
{
    const char* text = m_value.c_str();
    void* target = field.destination.pointer;
    switch (field.type) {
    case T_INT:
    case T_LONG: *static_cast<int32_t*>(target) = GuiReadInt(text); break;
    case T_UINT:
    case T_ULONG: *static_cast<uint32_t*>(target) = GuiReadUnsigned(text); break;
    case T_SHORT: *static_cast<int16_t*>(target) = static_cast<int16_t>(static_cast<uint16_t>(GuiReadInt(text))); break;
    case T_FLOAT: *static_cast<float*>(target) = ToFloat(std::strtod(text, nullptr)); break;
    case T_DOUBLE: *static_cast<double*>(target) = std::strtod(text, nullptr); break;
    case T_RECT: ReadNumbers(m_value, static_cast<GuiRect*>(target)->data(), 4); break;
    case T_POINT: ReadNumbers(m_value, static_cast<GuiPoint*>(target)->data(), 2); break;
    case T_PCHAR: ReadText(*static_cast<std::string*>(target), field.destination.capacity); break;
    case T_BOOL: *static_cast<bool*>(target) = GuiReadInt(text) != 0; break;
    default: break; // an unknown type word: the line is passed over
    }
}

void CGUIDefinitionReader::ReadFields()
{
    for (const SField& field : m_fields) {
        if (m_atEnd || !ReadLine(true) || m_tag == "ID") {
            return;
        }
        Store(field);
        ++m_filled;
    }
}

void CGUIDefinitionReader::Report(const char* path, const char* name, const char* what)
{
    if (m_reported.insert({path, name}).second) {
        std::fprintf(stderr, "GUI definition %s: %s \"%s\"\n", path, what, name);
    }
}

// A file of the time of the last read is taken as unchanged only when that
// time lay well before the read: a rewrite within the clock's granularity of
// the one before keeps the time, a later one never does. Otherwise the file
// is read again, and the places of its records are kept while the bytes
// match.
CGUIDefinitionReader::SFileText* CGUIDefinitionReader::CurrentText(const char* path, const char* name)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    const bool stated = !error;
    SFileText& text = m_files[path];
    if (stated && text.settled && text.time == time) {
        return &text;
    }
    const fs::file_time_type readAt = fs::file_time_type::clock::now();
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        Report(path, name, "cannot be opened for the record");
        return nullptr;
    }
    const bool read = ReadWholeFile(file, m_scratch);
    std::fclose(file);
    if (!read) {
        Report(path, name, "cannot be read whole for the record");
        return nullptr;
    }
    if (!text.indexed || text.bytes != m_scratch) {
        text.bytes.swap(m_scratch);
        text.places.clear();
        text.indexed = false;
    }
    text.time = time;
    text.settled = stated && time + SettleTime < readAt;
    return &text;
}

bool CGUIDefinitionReader::ReadRecord(const char* name, const char* path, unsigned skip)
{
    m_filled = 0;
    m_atEnd = false;
    if (!name || !path) {
        return false;
    }
    SFileText* text = CurrentText(path, name);
    if (!text) {
        return false;
    }
    m_text = &text->bytes;
    const bool found = FindRecord(*text, name);
    if (!found) {
        Report(path, name, "has no record");
    } else {
        // A skip never runs on into the next record.
        bool inRecord = true;
        for (unsigned i = 0; i < skip && inRecord; ++i) {
            inRecord = !m_atEnd && ReadLine(true) && m_tag != "ID";
        }
        if (inRecord) {
            ReadFields();
        }
    }
    m_text = nullptr;
    return found;
}
