/*
 * Makes the quads that GUI windows draw with and hangs them, with their positions, into a scene
 * tree whose root it owns. Pictures come from a cache searched by name, or are made fresh and
 * handed to the caller. The placing calls set a translation and add the drawable without taking
 * ownership, so its owner must keep it alive while it hangs there. The calls that make or look up
 * pictures first assert the GUI thread; the placing calls contain no such check.
 */
#include "gui/core/CGUIDrawHelper.h"

#include "engine/rendering/CNode.h"
#include "engine/rendering/math/CColor.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/text/CText.h"
#include "gui/core/GuiToolkit.h"

namespace {

void SetPosition(Rendering::CNode* node, float x, float y, float z)
{
    node->GetLocalTransform()->SetTranslation({x, y, z});
}

} // namespace

CGUIDrawHelper::CGUIDrawHelper(Rendering::CRenderer* renderer)
    : m_renderer(renderer)
    , m_root(std::make_unique<Rendering::CNode>())
{}

CGUIDrawHelper::~CGUIDrawHelper()
{
    // Runs before the members are destroyed, so the root has let go of its borrowed children
    // before it and the cached pictures go.
    m_root->RemoveAllChildren();
}

void CGUIDrawHelper::EmptyNode(Rendering::CNode* node)
{
    // Going from the last child to the first keeps the remaining indices valid: three children are
    // removed as 2, 1, 0. An empty node skips the loop, so count - 1 cannot wrap below zero.
    for (unsigned count = node->GetChildCount(); count > 0; --count) {
        node->RemoveChild(node->GetChild(count - 1));
    }
}

CColor CGUIDrawHelper::ToColor(uint32_t argb)
{
    return CColor(argb);
}

std::unique_ptr<Rendering::CTexturedQuad> CGUIDrawHelper::CreatePicture(const std::string& name, int frame,
                                                                        unsigned rows, unsigned columns,
                                                                        float frameWidth, float frameHeight)
{
    AssertGuiThread();
    // The grid is filled columns first although the parameters come rows first; keep the swap when
    // changing either.
    auto picture = std::make_unique<Rendering::CTexturedQuad>(name, m_renderer, CVector2{0.0f, 0.0f},
                                                              Rendering::CTexturedQuad::SGrid{columns, rows}, false,
                                                              true, CVector2{frameWidth, frameHeight});
    picture->SetFrame(frame);
    return picture;
}

std::unique_ptr<Rendering::CTexturedQuad> CGUIDrawHelper::CreateView(const Rendering::CTexturedQuad& shared)
{
    AssertGuiThread();
    auto view = std::make_unique<Rendering::CTexturedQuad>(shared.GetTexture(), m_renderer, CVector2{0.0f, 0.0f},
                                                           shared.GetGrid(), false, true, shared.GetFrameSize());
    // The view starts on the frame the shared picture shows at this moment.
    view->SetFrame(shared.GetFrame());
    return view;
}

std::unique_ptr<Rendering::CColoredQuad> CGUIDrawHelper::CreateColouredPicture(float width, float height)
{
    AssertGuiThread();
    return std::make_unique<Rendering::CColoredQuad>(m_renderer, width, height, CVector2{0.0f, 0.0f}, false);
}

int CGUIDrawHelper::GetAtlasPicture(const std::string& name, Rendering::CTexturedQuad** picture, int frame,
                                    unsigned rows, unsigned columns, float frameWidth, float frameHeight)
{
    AssertGuiThread();
    for (std::size_t i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].name == name) {
            // With a null picture, a hit leaves the cached frame as it was; a miss still applies
            // the frame, through CreatePicture.
            if (picture) {
                *picture = m_cache[i].picture.get();
                (*picture)->SetFrame(frame);
            }
            return static_cast<int>(i);
        }
    }
    // Growing the vector moves the owning pointers, not the quads, so pointers handed out earlier
    // stay valid.
    m_cache.push_back({name, CreatePicture(name, frame, rows, columns, frameWidth, frameHeight)});
    if (picture) {
        *picture = m_cache.back().picture.get();
    }
    return static_cast<int>(m_cache.size() - 1);
}

void CGUIDrawHelper::RemoveFromCache(Rendering::CTexturedQuad* picture)
{
    for (auto entry = m_cache.begin(); entry != m_cache.end(); ++entry) {
        if (entry->picture.get() == picture) {
            // Later entries move down by one, so indices returned for them earlier no longer fit:
            // after entry 0 goes, index 2 becomes 1. The loop must end here because the erase
            // invalidates its iterator.
            m_cache.erase(entry);
            return;
        }
    }
}

void CGUIDrawHelper::PlacePicture(int x, int y, Rendering::CQuad* picture, Rendering::CNode* node)
{
    SetPosition(picture, static_cast<float>(x), static_cast<float>(y), Depth);
    node->AddChild(picture, false);
}

void CGUIDrawHelper::PlaceAtlasFrame(int x, int y, int a, int b, int /*c*/, int d, Rendering::CTexturedQuad* picture,
                                     Rendering::CNode* node)
{
    // Wraps like the original's 32-bit arithmetic; data never traps.
    const auto frame = static_cast<uint32_t>(a) * static_cast<uint32_t>(d) + static_cast<uint32_t>(b);
    // With a = 2, d = 8 and b = 3 this is frame 19. The frame is stored in the picture, so another
    // call with the same picture replaces it.
    picture->SetFrame(static_cast<int>(frame));
    PlacePicture(x, y, picture, node);
}

void CGUIDrawHelper::PlaceColouredPicture(int x, int y, uint32_t colour, Rendering::CColoredQuad* picture,
                                          Rendering::CNode* node)
{
    picture->SetColor(ToColor(colour));
    PlacePicture(x, y, picture, node);
}

void CGUIDrawHelper::PlaceNode(Rendering::CNode* node, int x, int y)
{
    SetPosition(node, static_cast<float>(x), static_cast<float>(y), m_root->GetLocalTransform()->translation.z);
    m_root->AddChild(node, false);
}

void CGUIDrawHelper::AddToRoot(Rendering::CNode* node)
{
    m_root->AddChild(node, false);
}

void CGUIDrawHelper::DrawText(Rendering::CText* text, const std::string& string, int x, int y, uint32_t colour,
                              Rendering::CNode* node)
{
    node->AddChild(text, false);
    Rendering::CNode* textNode = text;
    // Text keeps the depth it already has, unlike pictures, which are put at Depth; only x and y
    // change.
    const float depth = textNode->GetLocalTransform()->translation.z;
    SetPosition(text, static_cast<float>(x), static_cast<float>(y), depth);
    if (text->GetText() != string) {
        text->SetText(string);
        text->BuildGeometry();
    }
    // A colour given without alpha, such as 0x00FF0000, would otherwise have alpha 0; here it
    // becomes fully opaque red.
    CColor opaque = ToColor(colour);
    opaque.a = 1.0f;
    text->SetColor(opaque);
}
