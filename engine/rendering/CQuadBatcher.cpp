/*
 * Merges neighbouring quads of a render list into batches and draws them in an order that keeps
 * the picture. DrawFrom walks the list, finds the kind (texture or colour) of each quad and lets
 * BatchAtOrAfter choose or open a batch for it. A renderable without a kind ends the run: Flush
 * draws the open batches first, then the renderable draws itself. Places in m_open are the drawing
 * order, and each touched kind remembers the place of its last batch, so both must change
 * together.
 */
#include "engine/rendering/CQuadBatcher.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CQuadBatch.h"
#include "engine/rendering/quads/CTexturedQuad.h"

#include <algorithm>

namespace Rendering {
namespace {

constexpr int Triangles = 3;
// Bars fill in colours that follow the health: colours the run does not
// use are dropped beyond this many.
constexpr std::size_t KeptColours = 32;

bool SameColour(const CColor& a, const CColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The child of root that node hangs under; node itself below no root.
const CNode* ChildOfRoot(const CNode* node, const CNode* root)
{
    const CNode* child = node;
    // The walk stops just below root, so a unit's body, strip and bar all give the same node and
    // count as one group.
    for (const CNode* parent = node->GetParent(); parent != nullptr && parent != root; parent = parent->GetParent()) {
        child = parent;
    }
    return child;
}

} // namespace

CQuadBatcher::CQuadBatcher(CRenderer* renderer)
    : m_renderer(renderer)
{}

CQuadBatcher::~CQuadBatcher() = default;

std::size_t CQuadBatcher::GetBatchCount() const
{
    std::size_t count = 0;
    for (const auto& [texture, kind] : m_sprites) {
        count += kind.batches.size();
    }
    for (const auto& rectangle : m_rectangles) {
        count += rectangle->kind.batches.size();
    }
    return count;
}

void CQuadBatcher::Draw(CRenderer& renderer, CNode* root)
{
    Collect(renderer, root);
    DrawFrom(renderer, root, 0);
}

void CQuadBatcher::Collect(CRenderer& renderer, CNode* root)
{
    m_list.Build(root);
    // DrawFrom does not delete dead GL names itself, so it has to happen here, once per built
    // list.
    renderer.DeletePendingNames();
}

void CQuadBatcher::DrawFrom(CRenderer& renderer, CNode* root, std::size_t first)
{
    const CNode* group = nullptr;
    int floor = -1; // the latest batch the group's quads went into
    float model[16];
    CQuadBatch::SPlacedQuad placed;
    for (std::size_t i = first; i < m_list.GetCount(); ++i) {
        CRenderableBase& renderable = *m_list.Get(i);
        SKind* kind = KindFor(renderable);
        if (kind == nullptr) {
            // What was collected so far comes earlier in the list and must reach the screen before
            // this renderable. The flush empties the order, so floor starts again too.
            Flush(renderer);
            floor = -1;
            renderer.DrawRenderable(renderable);
            continue;
        }
        // Batched quads bypass CRenderer::DrawRenderable, so its two visibility tests are repeated
        // here for each quad.
        if (!renderable.GetVisible() || !renderable.IsVisible(renderer.GetFrustumPlanes())) {
            continue;
        }
        const CNode* owner = ChildOfRoot(&renderable, root);
        if (owner != group) {
            // A new child of root owes no order to the previous one, so its quads may join any
            // batch of the run.
            group = owner;
            floor = -1;
        }
        renderable.GetWorldTransform()->GetMatrix(model);
        const auto* sprite = dynamic_cast<const CTexturedQuad*>(&renderable);
        if (!CQuadBatch::Place(static_cast<const CQuad&>(renderable), model,
                               sprite != nullptr ? sprite->GetFrameOffset() : CVector2{}, placed)) {
            continue;
        }
        CQuadBatch* batch = BatchAtOrAfter(*kind, renderable, floor, placed.area);
        floor = kind->latest;
        batch->Add(placed);
    }
    Flush(renderer);
}

CQuadBatcher::SKind* CQuadBatcher::KindFor(CRenderableBase& renderable)
{
    if (auto* sprite = dynamic_cast<CTexturedQuad*>(&renderable)) {
        return SpriteKind(*sprite);
    }
    if (const auto* rectangle = dynamic_cast<const CColoredQuad*>(&renderable)) {
        return RectangleKind(*rectangle);
    }
    return nullptr;
}

CQuadBatcher::SKind* CQuadBatcher::SpriteKind(CTexturedQuad& sprite)
{
    // A sprite with effects of its own, or without a picture, draws itself.
    const std::size_t passes = sprite.GetSecondEffect() != nullptr ? 2 : 1;
    if (sprite.GetTexture() == nullptr || sprite.GetEffectCount() != passes) {
        return nullptr;
    }
    // The map keeps its elements in place when it grows, so pointers held in m_touched stay valid.
    return &m_sprites[sprite.GetTexture()];
}

CQuadBatcher::SKind* CQuadBatcher::RectangleKind(const CColoredQuad& rectangle)
{
    // Outlines are line strips.
    if (rectangle.GetEffectCount() != 1 || rectangle.GetEffect()->primitive != Triangles) {
        return nullptr;
    }
    for (const auto& known : m_rectangles) {
        if (SameColour(known->colour, rectangle.GetColor())) {
            return &known->kind;
        }
    }
    if (m_rectangles.size() >= KeptColours) {
        // Only kinds unused in the current run may go, as m_touched and m_open point into the
        // others. If all are in use, the list grows past the limit.
        std::erase_if(m_rectangles, [](const auto& known) { return known->kind.used == 0; });
    }
    m_rectangles.push_back(std::make_unique<SColourKind>(SColourKind{rectangle.GetColor(), {}}));
    return &m_rectangles.back()->kind;
}

CQuadBatch* CQuadBatcher::BatchAtOrAfter(SKind& kind, CRenderableBase& renderable, int floor, const SQuadArea& area)
{
    // A batch at floor itself will do, because the quad is added behind those already in it. An
    // earlier batch would draw it before something its own group put down first.
    if (kind.latest >= 0 && kind.latest >= floor) {
        return m_open[static_cast<std::size_t>(kind.latest)];
    }
    if (kind.used == kind.batches.size()) {
        auto* sprite = dynamic_cast<CTexturedQuad*>(&renderable);
        kind.batches.push_back(
            sprite != nullptr
                ? std::make_unique<CQuadBatch>(m_renderer, sprite->GetTexture(), CQuadBatch::EPasses::AsSprite)
                : std::make_unique<CQuadBatch>(m_renderer, static_cast<CColoredQuad&>(renderable).GetColor()));
    }
    // As early after the child's last batch as nothing drawn later covers
    // the quad's place: the picture stays that of single draws, and the
    // child's next quads find their kinds' batches still ahead of them.
    int place = static_cast<int>(m_open.size());
    // Say unit A opened picture P at 0 and bar colour C at 1, and unit B brings picture Q with
    // floor -1. If Q overlaps neither batch, it goes in at 0, C moves to 2, and B's bar shares C.
    // If Q overlaps C, it stays at 2, and B's bar needs a second C batch at 3.
    while (place > floor + 1 && !m_open[static_cast<std::size_t>(place) - 1]->Overlaps(area)) {
        --place;
    }
    // The insertion below shifts every batch from place on by one, so the remembered places must
    // follow.
    for (SKind* touched : m_touched) {
        if (touched->latest >= place) {
            ++touched->latest;
        }
    }
    if (kind.used == 0) {
        m_touched.push_back(&kind);
    }
    CQuadBatch* batch = kind.batches[kind.used++].get();
    m_open.insert(m_open.begin() + place, batch);
    kind.latest = place;
    return batch;
}

void CQuadBatcher::Flush(CRenderer& renderer)
{
    for (CQuadBatch* batch : m_open) {
        renderer.DrawRenderable(*batch);
        batch->Clear();
    }
    m_open.clear();
    for (SKind* kind : m_touched) {
        // Only the counters are reset; the batches stay allocated, and the next run takes them
        // again from the front.
        kind->used = 0;
        kind->latest = -1;
    }
    m_touched.clear();
}

} // namespace Rendering
