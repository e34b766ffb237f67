/*
 * Lays a string out as textured quads, four vertices per character, taken from the font's page 0.
 * BuildGeometry does the work: it checks that drawing is possible, gets the buffers, fills the
 * vertices, then attaches a fresh effect with the page texture and colour. The constructor calls
 * it, but SetText leaves the old quads in place, so BuildGeometry must be called after it. A new
 * colour goes straight to the effect and needs no rebuild.
 */
#include "engine/rendering/text/CText.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "engine/rendering/text/CBitmapFont.h"

#include <cstdio>

namespace Rendering {
namespace {

CIndexBuffer* SharedIndices(CRenderer* renderer, unsigned length)
{
    // Filled before another thread can find it under its name.
    const auto lock = renderer->LockResources();
    char name[32];
    std::snprintf(name, sizeof name, "ibuf-text-%u", length);
    if (CIndexBuffer* found = renderer->FindIndexBuffer(name)) {
        return found;
    }
    CIndexBuffer* indices = renderer->CreateIndexBuffer(6 * length, name);
    std::uint32_t* out = indices->GetIndices();
    // The indices depend on the length alone and other texts use the same buffer, so it must not
    // be altered once filled. The second quad gets 4, 5, 6, 4, 7, 5, which relies on the corner
    // order in WriteGlyphs.
    static constexpr std::uint32_t corner[6] = {0, 1, 2, 0, 3, 1};
    for (unsigned i = 0; i < length; ++i) {
        for (unsigned k = 0; k < 6; ++k) {
            out[6 * i + k] = 4 * i + corner[k];
        }
    }
    return indices;
}

} // namespace

CText::CText(const std::string& text, CBitmapFont* font, const CColor& color, int horizontalAlignment,
             int verticalAlignment, CRenderer* renderer)
    : m_text(text)
    , m_font(font)
    , m_color(color)
    , m_horizontal(horizontalAlignment)
    , m_vertical(verticalAlignment)
    , m_renderer(renderer)
{
    BuildGeometry();
}

CText::~CText() = default;

bool CText::CanDraw() const
{
    if (!m_font || m_text.empty()) {
        return false;
    }
    // WriteGlyphs dereferences this image and divides by its size, so it relies on these checks.
    const CTexture* page = m_font->GetPageTexture(0);
    const CImage* image = page ? page->GetImage() : nullptr;
    return image && image->GetSize(0) > 0 && image->GetSize(1) > 0;
}

void CText::BuildGeometry()
{
    if (!CanDraw()) {
        SetVertexBuffer(nullptr);
        SetIndexBuffer(nullptr);
        if (m_effect) {
            RemoveEffect(m_effect);
        }
        // m_textColor was obtained from this effect, so both pointers are dropped together.
        m_effect = nullptr;
        m_textColor = nullptr;
        return;
    }
    const auto length = static_cast<unsigned>(m_text.size());
    // Same length: the old client-memory vertices are simply rewritten.
    CVertexBuffer* vertices = GetVertexBuffer();
    if (!vertices || vertices->GetVertexCount() != 4 * length) {
        CVertexFormat format;
        format.SetPosition(1);
        format.SetTexCoord(0, 2);
        format.clientMemory = true;
        vertices = m_renderer->CreateVertexBuffer(format, 4 * length);
        SetVertexBuffer(vertices);
    }
    SetIndexBuffer(SharedIndices(m_renderer, length));
    WriteGlyphs();
    vertices->UpdateBoundingSphere();
    MakeEffect();
}

void CText::WriteGlyphs()
{
    CVertexBuffer& vertices = *GetVertexBuffer();
    const char* text = m_text.c_str();
    const auto width = static_cast<int>(m_font->GetTextWidth(text));
    int penX = 0;
    if (m_horizontal == AlignRight) {
        penX = -width;
    } else if (m_horizontal == AlignCentre) {
        const int half = width / 2;
        int remainder = 0;
        // FitText counts the character that crosses the middle, so the remainder can be negative.
        // Five advances of 10 give half 25, sum 30, remainder -5 and a start at -20, which puts
        // the third character exactly at the origin.
        m_font->FitText(text, static_cast<unsigned>(half), remainder);
        penX = -(half + remainder);
    }
    const int size = m_font->GetInfo().fontSize;
    // A font size of 32 shifts the line by 32, 16 or 0; a negative one shifts it the other way.
    const int penY = m_vertical == AlignBottom ? size : m_vertical == AlignMiddle ? size / 2 : 0;
    const CImage& page = *m_font->GetPageTexture(0)->GetImage();
    const auto pageWidth = static_cast<float>(page.GetSize(0));
    const auto pageHeight = static_cast<float>(page.GetSize(1));

    const unsigned length = static_cast<unsigned>(m_text.size());
    for (unsigned i = 0; i < length; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        const CBitmapFont::SGlyph* glyph = m_font->FindGlyph(code);
        // A character without a glyph still writes four vertices, as a quad of zero size, so
        // indexing by 4 * i holds for the whole string. The pen does not move for it, in step with
        // GetTextWidth.
        const CBitmapFont::SGlyph none;
        const CBitmapFont::SGlyph& g = glyph ? *glyph : none;
        const auto left = static_cast<float>(penX + g.xOffset);
        const float right = left + g.width;
        const auto top = static_cast<float>(penY + g.yOffset);
        const float bottom = top + g.height;
        // The divisor is the size of the loaded image, not the page size from the font file: x 64
        // and width 16 on an image 256 wide give 0.25 to 0.3125.
        const float u0 = g.x / pageWidth, u1 = (g.x + g.width) / pageWidth;
        const float v0 = g.y / pageHeight, v1 = (g.y + g.height) / pageHeight;
        const float corners[4][4] = {
            {right, bottom, u1, v1}, {left, top, u0, v0}, {left, bottom, u0, v1}, {right, top, u1, v0}};
        for (unsigned k = 0; k < 4; ++k) {
            CVertex& v = vertices.GetVertex(4 * i + k);
            v.position[0] = corners[k][0];
            v.position[1] = corners[k][1];
            v.position[2] = 0.0f;
            v.texCoords[0][0] = corners[k][2];
            v.texCoords[0][1] = corners[k][3];
        }
        if (glyph && i + 1 < length) {
            penX += g.xAdvance + m_font->GetKerning(code, static_cast<unsigned char>(text[i + 1]));
        }
    }
}

void CText::MakeEffect()
{
    auto* effect = new CBaseEffect("data/shaders/VertexText.cg", "data/shaders/FragmentText.cg", m_renderer);
    effect->blend.blendEnabled = true;
    effect->blend.alphaTestEnabled = true;
    effect->blend.alphaFunction = 6;
    effect->blend.alphaReference = 0.1f;
    effect->overrideBlend = true;
    if (CEffectParameter* texture = effect->GetFragmentParameter("texture0")) {
        texture->SetTexture(m_font->GetPageTexture(0));
    }
    if (m_effect) {
        RemoveEffect(m_effect);
    }
    m_effect = effect;
    m_textColor = effect->GetFragmentParameter("textcolor");
    AddEffect(effect);
    // The new effect has not been given the text's colour yet; this must come after m_textColor is
    // set.
    SetColor(m_color);
}

void CText::SetColor(const CColor& color)
{
    // Kept even without an effect, so that a later MakeEffect can apply it.
    m_color = color;
    if (!m_textColor) {
        return;
    }
    const float values[4] = {color.r, color.g, color.b, color.a};
    m_textColor->SetVector4(values);
}

} // namespace Rendering
