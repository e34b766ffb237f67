// A bitmap font: glyph rectangles on page pictures, advances and kerning,
// read from the binary ".fnt" description (version 3). Characters are
// single bytes 0..255.
#pragma once

#include "engine/core/CSmartPointer.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Rendering {
class CRenderer;
class CTexture;
}

class CBitmapFont {
public:
    struct SInfo {
        std::int16_t fontSize = 0; // may be negative
        std::uint8_t bits = 0;
        std::uint8_t charset = 0;
        std::uint16_t stretch = 0;
        std::uint8_t antialiasing = 0;
        std::uint8_t padding[4] = {0, 0, 0, 0};
        std::uint8_t spacing[2] = {0, 0};
        std::uint8_t outline = 0;
    };
    struct SCommon {
        std::uint16_t lineHeight = 0;
        std::uint16_t base = 0;
        std::uint16_t pageWidth = 0;
        std::uint16_t pageHeight = 0;
        std::uint16_t pages = 0;
        std::uint8_t bits = 0;
        std::uint8_t channels[4] = {0, 0, 0, 0};
    };
    struct SGlyph {
        std::uint32_t id = 0;
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        std::int16_t xOffset = 0;
        std::int16_t yOffset = 0;
        std::int16_t xAdvance = 0;
        std::uint8_t page = 0;
        std::uint8_t channel = 0;
    };
    struct SSize {
        unsigned width = 0;
        int height = 0;
    };
    // The longest first page name taken from a file, its zero included.
    static constexpr std::size_t MaxPageNameBytes = 256;

    CBitmapFont();
    ~CBitmapFont();
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // False only when the file cannot be opened. A damaged file keeps what
    // was read before the damage and loads nothing after it; GetLoadError()
    // and standard error then say where it broke off.
    bool Load(const std::string& path, Rendering::CRenderer* renderer);
    // The description's bytes, named in the messages; the page pictures come
    // through the renderer when one is given.
    void Read(const std::uint8_t* data, std::size_t size, const std::string& name, Rendering::CRenderer* renderer);
    // Empty when the last file read was whole.
    const std::string& GetLoadError() const { return m_loadError; }

    int GetKerning(unsigned char first, unsigned char second) const;
    unsigned GetTextWidth(const char* text) const;
    // How many leading characters it takes for their advances to reach width;
    // remainder = width minus their sum (negative when the last one crossed it).
    int FitText(const char* text, unsigned width, int& remainder) const;
    void MeasureText(const char* text, SSize* size) const;

    // Null when the character has no glyph.
    const SGlyph* FindGlyph(unsigned char character) const;
    const SInfo& GetInfo() const { return m_info; }
    const std::string& GetFontName() const { return m_name; }
    const SCommon& GetCommon() const { return m_common; }
    int GetPageCount() const { return m_pageCount; }
    const std::vector<std::string>& GetPageNames() const { return m_pageNames; }
    int GetCharacterCount() const { return m_characterCount; }
    std::size_t GetGlyphCount() const { return m_glyphs.size(); }
    std::size_t GetKerningCount() const { return m_kerning.size(); }
    // Null when the font has no page.
    Rendering::CTexture* GetPageTexture(std::size_t page) const;

private:
    class CReader;
    bool ReadInfo(CReader& reader);
    bool ReadCommon(CReader& reader);
    bool ReadPages(CReader& reader);
    bool ReadCharacters(CReader& reader);
    void ReadKerning(CReader& reader);

    SInfo m_info;
    std::string m_name;
    SCommon m_common;
    int m_pageCount = 0;
    std::vector<std::string> m_pageNames;
    int m_characterCount = 0;
    std::map<std::uint32_t, SGlyph> m_glyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::int16_t> m_kerning; // (second, first)
    std::vector<Service::CSmartPointer<Rendering::CTexture>> m_pages;
    std::string m_loadError;
};
