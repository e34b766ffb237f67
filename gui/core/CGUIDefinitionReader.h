// The reader of the GUI definition files: finds a widget's record by name
// and reads its lines by position into a list of typed fields. A file is
// kept in memory with the places of its records, found by one scan, for as
// long as its time shows no change; the toolkit has one reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using GuiRect = std::array<int32_t, 4>;
using GuiPoint = std::array<int32_t, 2>;

// Where one line goes. The kind must fit the type word that reads into it.
struct SGUIDestination {
    enum Kind : int {
        Int32,
        UInt32,
        Int16,
        Float,
        Double,
        Rect,
        Point,
        Text,
        Bool
    };

    SGUIDestination(int32_t* target)
        : kind(Int32)
        , pointer(target)
    {}
    SGUIDestination(uint32_t* target)
        : kind(UInt32)
        , pointer(target)
    {}
    SGUIDestination(int16_t* target)
        : kind(Int16)
        , pointer(target)
    {}
    SGUIDestination(float* target)
        : kind(Float)
        , pointer(target)
    {}
    SGUIDestination(double* target)
        : kind(Double)
        , pointer(target)
    {}
    SGUIDestination(GuiRect* target)
        : kind(Rect)
        , pointer(target)
    {}
    SGUIDestination(GuiPoint* target)
        : kind(Point)
        , pointer(target)
    {}
    SGUIDestination(bool* target)
        : kind(Bool)
        , pointer(target)
    {}
    // A text keeps at most capacity characters; the rest is cut.
    SGUIDestination(std::string* target, std::size_t textCapacity)
        : kind(Text)
        , pointer(target)
        , capacity(textCapacity)
    {}

    Kind kind;
    void* pointer;
    std::size_t capacity = 0;
};

class CGUIDefinitionReader {
public:
    enum Type : int {
        T_INT = 0,
        T_UINT,
        T_SHORT,
        T_LONG,
        T_ULONG,
        T_FLOAT,
        T_DOUBLE,
        T_RECT,
        T_POINT,
        T_PCHAR,
        T_BOOL,
        T_UNKNOWN = -1
    };

    static constexpr std::size_t ValueCapacity = 4095;
    static constexpr std::size_t TagCapacity = 7;

    // Replaces the field list: format is type words separated by single
    // blanks, one destination per word in the same order. An unknown word
    // asserts; its field is skipped.
    void SetFields(const char* format, std::initializer_list<SGUIDestination> destinations);
    void AddField(int type, SGUIDestination destination, bool clearFirst);

    // Finds the record of name in the file at path, passes over skip content
    // lines after its first line and fills the fields in order. False when
    // the file cannot be read or holds no such record; both are told on
    // standard error once per file and name. Fields not read keep their
    // contents.
    bool ReadRecord(const char* name, const char* path, unsigned skip);
    // How many fields the last ReadRecord filled.
    unsigned GetFilledCount() const { return m_filled; }

    // True when word, turned to upper case, occurs in text.
    static bool ContainsWordNoCase(const char* word, const char* text);
    // The type code of a type word; T_UNKNOWN for any other word.
    static int TypeOfWord(const std::string& word);

private:
    struct SField {
        int type;
        SGUIDestination destination;
    };

    // A file's bytes as last read, its time then, and where each record's
    // first line is.
    struct SFileText {
        std::string bytes;
        std::map<std::string, std::size_t, std::less<>> places;
        bool indexed = false;
        std::filesystem::file_time_type time;
        bool settled = false; // the time lay well before the read
    };

    SFileText* CurrentText(const char* path, const char* name);
    int ReadChar();
    bool ReadLine(bool withTag);
    void IndexRecords(SFileText& file);
    bool FindRecord(SFileText& file, const char* name);
    bool SkipToMarker();
    void ReadFields();
    void Store(const SField& field);
    void ReadText(std::string& target, std::size_t capacity);
    void Report(const char* path, const char* name, const char* what);

    std::vector<SField> m_fields;
    std::string m_tag;
    std::string m_value;
    bool m_atEnd = false;
    unsigned m_filled = 0;
    std::set<std::pair<std::string, std::string>> m_reported; // (path, name) told once
    std::map<std::string, SFileText, std::less<>> m_files;
    std::string m_scratch;               // the file being read, before it is compared
    const std::string* m_text = nullptr; // the bytes being read, during a read
    std::size_t m_at = 0;                // the read position in them
};

// The toolkit's one reader, shared by every window constructor.
CGUIDefinitionReader& GetGuiDefinitionReader();

// The C library's integer readings of a value, cut to 32 bits as on the
// original platform ("4278190335" reads as a negative int).
int32_t GuiReadInt(const char* text);
uint32_t GuiReadUnsigned(const char* text);
// "integer reading is 0": a picture name is a texture name when it is not
// empty and this is true.
bool GuiReadsAsZero(const char* text);
