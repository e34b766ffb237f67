/*
 * Turns the bytes of a font description into lookup tables and answers width, kerning and glyph
 * questions from them. Load fetches the bytes and hands them to Read, which passes one CReader
 * through the block readers in file order; each starts where the one before stopped, so none can
 * be left out or moved. Because a failure sticks, a block can read several fields and test the
 * outcome once. The measuring methods look things up in the finished maps and change nothing.
 */
#include "engine/rendering/text/CBitmapFont.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/resources/CTexture.h"

#include <cstdio>
#include <cstring>
#include <memory>

// Little-endian reads from the file's bytes; a read past the end fails and
// every read after a failure fails too.
class CBitmapFont::CReader {
public:
    CReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {}
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_position >= m_size; }
    std::size_t Position() const { return m_position; }
    std::size_t Left() const { return m_ok ? m_size - m_position : 0; }

    bool Bytes(void* out, std::size_t count)
    {
        // The position never passes the size, so this subtraction cannot wrap, while adding count
        // to the position could. A failed read moves nothing, so Position() still tells where it
        // began.
        if (!m_ok || count > m_size - m_position) {
            m_ok = false;
            return false;
        }
        std::memcpy(out, m_data + m_position, count);
        m_position += count;
        return true;
    }
    std::uint8_t U8()
    {
        std::uint8_t v = 0;
        Bytes(&v, 1);
        return v;
    }
    std::uint16_t U16()
    {
        std::uint8_t b[2] = {0, 0};
        Bytes(b, 2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32()
    {
        std::uint8_t b[4] = {0, 0, 0, 0};
        Bytes(b, 4);
        // Each byte is widened before its shift, because a top byte of 128 or more would not fit
        // an int. Bytes 10 01 00 00 (hex) give 272.
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    // A block header: the type byte (not checked) and the content size;
    // negative sizes count as 0.
    std::uint32_t BlockSize()
    {
        U8();
        const auto size = static_cast<std::int32_t>(U32());
        return m_ok && size > 0 ? static_cast<std::uint32_t>(size) : 0;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_ok = true;
};

CBitmapFont::CBitmapFont() = default;

CBitmapFont::~CBitmapFont() = default;

bool CBitmapFont::Load(const std::string& path, Rendering::CRenderer* renderer)
{
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(path.c_str(), FileSystem::OpenBinaryRead);
    if (stream->fail()) {
        files.CloseFile(stream);
        m_loadError = path + ": cannot be opened";
        return false;
    }
    std::streampos size = 0;
    const std::unique_ptr<char[]> bytes = FileSystem::ReadWholeStream(*stream, size, false);
    files.CloseFile(stream);
    // When no bytes came back the size is 0, so the signature read fails before it touches the
    // null pointer and the font is reported as damaged.
    Read(reinterpret_cast<const std::uint8_t*>(bytes.get()), bytes ? static_cast<std::size_t>(size) : 0, path,
         renderer);
    return true;
}

void CBitmapFont::Read(const std::uint8_t* data, std::size_t size, const std::string& name,
                       Rendering::CRenderer* renderer)
{
    m_loadError.clear();
    CReader reader(data, size);
    std::uint8_t signature[4];
    const char* damaged = !reader.Bytes(signature, 4) ? "signature"
                          : !ReadInfo(reader)         ? "info block"
                          : !ReadCommon(reader)       ? "common block"
                          : !ReadPages(reader)        ? "page block"
                          : !ReadCharacters(reader)   ? "character block"
                                                      : nullptr;
    if (damaged == nullptr) {
        // Textures are fetched after the character block but before kerning, so a damaged kerning
        // block still leaves them in place, while earlier damage means none are fetched. Without a
        // renderer the font can measure text but has no pictures.
        if (renderer != nullptr) {
            for (const std::string& page : m_pageNames) {
                m_pages.emplace_back(renderer->GetTexture("data/fonts/" + page));
            }
        }
        // Kerning is optional: a file that ends after its characters is whole.
        if (!reader.AtEnd()) {
            ReadKerning(reader);
            damaged = reader.Ok() ? nullptr : "kerning block";
        }
    }
    if (damaged != nullptr) {
        // The font keeps what was read before the damage; the player sees
        // missing glyphs, the log says why.
        m_loadError = name + ": damaged font, the " + damaged + " ends or breaks off at byte " +
                      std::to_string(reader.Position());
        std::fprintf(stderr, "%s\n", m_loadError.c_str());
    }
}

bool CBitmapFont::ReadInfo(CReader& reader)
{
    const std::uint32_t size = reader.BlockSize();
    // The fixed fields take 2+1+1+2+1+4+2+1 = 14 bytes and the name fills the rest; a smaller size
    // would make size - 14 wrap to a huge number.
    if (!reader.Ok() || size < 14) {
        return false;
    }
    m_info.fontSize = reader.S16();
    m_info.bits = reader.U8();
    m_info.charset = reader.U8();
    m_info.stretch = reader.U16();
    m_info.antialiasing = reader.U8();
    reader.Bytes(m_info.padding, 4);
    reader.Bytes(m_info.spacing, 2);
    m_info.outline = reader.U8();
    // The name's length comes from the file: bounded by what is left of it
    // before anything is allocated.
    if (size - 14 > reader.Left()) {
        return false;
    }
    std::string name(size - 14, '\0');
    if (!reader.Bytes(name.data(), name.size())) {
        return false;
    }
    // Going through c_str cuts the name at its first zero, so the terminator is not kept.
    m_name = name.c_str();
    return true;
}

bool CBitmapFont::ReadCommon(CReader& reader)
{
    reader.BlockSize();
    m_common.lineHeight = reader.U16();
    m_common.base = reader.U16();
    m_common.pageWidth = reader.U16();
    m_common.pageHeight = reader.U16();
    m_common.pages = reader.U16();
    m_common.bits = reader.U8();
    reader.Bytes(m_common.channels, 4);
    return reader.Ok();
}

bool CBitmapFont::ReadPages(CReader& reader)
{
    const std::uint32_t size = reader.BlockSize();
    std::string first;
    for (;;) {
        const std::uint8_t c = reader.U8();
        if (!reader.Ok()) {
            return false;
        }
        if (c == 0) {
            break;
        }
        first.push_back(static_cast<char>(c));
        if (first.size() + 1 >= MaxPageNameBytes) {
            return false;
        }
    }
    const std::size_t length = first.size() + 1;
    // The names have equal length, and the first one, its zero included, sets it. With size 24 and
    // a first name of 7 characters, 24 / 8 gives 3 pages.
    m_pageCount = static_cast<int>(size / length);
    if (m_pageCount == 0) {
        return true;
    }
    m_pageNames.push_back(first);
    std::string name(length, '\0');
    for (int page = 1; page < m_pageCount; ++page) {
        if (!reader.Bytes(name.data(), length)) {
            return false;
        }
        m_pageNames.emplace_back(name.c_str());
    }
    return true;
}

bool CBitmapFont::ReadCharacters(CReader& reader)
{
    const std::uint32_t size = reader.BlockSize();
    if (!reader.Ok()) {
        return false;
    }
    // One record is 4 + 4*2 + 3*2 + 2 = 20 bytes. This count is what the block announces; the map
    // can hold fewer, since a repeated id keeps its first glyph and the data may end early.
    m_characterCount = static_cast<int>(size / 20);
    for (std::uint32_t i = 0; i < size / 20; ++i) {
        SGlyph g;
        g.id = reader.U32();
        g.x = reader.U16();
        g.y = reader.U16();
        g.width = reader.U16();
        g.height = reader.U16();
        g.xOffset = reader.S16();
        g.yOffset = reader.S16();
        g.xAdvance = reader.S16();
        g.page = reader.U8();
        g.channel = reader.U8();
        if (!reader.Ok()) {
            return false;
        }
        m_glyphs.emplace(g.id, g);
    }
    return true;
}

void CBitmapFont::ReadKerning(CReader& reader)
{
    const std::uint32_t size = reader.BlockSize();
    // A record is 4 + 4 + 2 = 10 bytes. Pairs read before a failure stay, and Read notices it
    // through reader.Ok().
    for (std::uint32_t i = 0; i < size / 10; ++i) {
        const std::uint32_t first = reader.U32();
        const std::uint32_t second = reader.U32();
        const std::int16_t amount = reader.S16();
        if (!reader.Ok()) {
            return;
        }
        m_kerning.emplace(std::make_pair(second, first), amount);
    }
}

int CBitmapFont::GetKerning(unsigned char first, unsigned char second) const
{
    // The key has the second character first, so the swap must match the one in ReadKerning. An
    // unlisted pair counts as 0.
    const auto found = m_kerning.find({second, first});
    return found == m_kerning.end() ? 0 : found->second;
}

const CBitmapFont::SGlyph* CBitmapFont::FindGlyph(unsigned char character) const
{
    const auto found = m_glyphs.find(character);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

unsigned CBitmapFont::GetTextWidth(const char* text) const
{
    int sum = 0;
    for (const char* c = text; *c; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        if (const SGlyph* glyph = FindGlyph(code)) {
            // The sum is signed because advances and kerning can be negative. Advances 10 and 12
            // with kerning -1 between them give 21; a character without a glyph adds nothing. The
            // last character is paired with the closing zero.
            sum += glyph->xAdvance + GetKerning(code, static_cast<unsigned char>(c[1]));
        }
    }
    return static_cast<unsigned>(sum);
}

int CBitmapFont::FitText(const char* text, unsigned width, int& remainder) const
{
    int sum = 0;
    int count = 0;
    // The test comes before each character, so the one that crosses the width is counted too: with
    // advances of 10 and width 25 the sums run 10, 20, 30, giving count 3 and remainder -5. Width
    // 0 takes nothing, and a text that ends early leaves a positive remainder.
    while (text[count] != '\0' && static_cast<unsigned>(sum) < width) {
        const auto code = static_cast<unsigned char>(text[count]);
        if (const SGlyph* glyph = FindGlyph(code)) {
            sum += glyph->xAdvance + GetKerning(code, static_cast<unsigned char>(text[count + 1]));
        }
        ++count;
    }
    remainder = static_cast<int>(width) - sum;
    return count;
}

void CBitmapFont::MeasureText(const char* text, SSize* size) const
{
    if (size) {
        *size = {GetTextWidth(text), m_info.fontSize};
    }
}

Rendering::CTexture* CBitmapFont::GetPageTexture(std::size_t page) const
{
    return page < m_pages.size() ? m_pages[page].Get() : nullptr;
}
