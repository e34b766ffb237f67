// Draws a render list as the renderer does, with fewer draws: each run of
// plain sprites and filled rectangles between other drawables is merged
// into batches of one texture or colour. Within each child of the root (a
// unit with its strip, flags and bar, say) the quads keep their order, so
// what it draws over itself stays over; between the children, depth
// decides what overlaps what, as it does for single quads. Only a soft edge
// (which writes no depth) may then differ: a farther quad whose batch is
// drawn later covers a nearer child's edge instead of showing through it.
// A new batch goes in as early as the child's order allows while no later
// batch covers its quad's place, so stacks of different pictures share
// the batches of their strips and bars.
#pragma once

#include "engine/rendering/CRenderList.h"
#include "engine/rendering/math/CColor.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Rendering {

class CColoredQuad;
class CNode;
class CQuadBatch;
class CRenderableBase;
struct SQuadArea;
class CRenderer;
class CTexture;
class CTexturedQuad;

class CQuadBatcher {
public:
    explicit CQuadBatcher(CRenderer* renderer);
    ~CQuadBatcher();
    CQuadBatcher(const CQuadBatcher&) = delete;
    CQuadBatcher& operator=(const CQuadBatcher&) = delete;

    // Builds the list below root and draws it; also deletes the GL names
    // of resources that died since the last draw.
    void Draw(CRenderer& renderer, CNode* root);
    // Draw in two steps, for a caller that draws the list's first entries
    // in a way of its own: Collect builds the list, DrawFrom draws it from
    // the entry at first on.
    void Collect(CRenderer& renderer, CNode* root);
    const CRenderList& GetList() const { return m_list; }
    void DrawFrom(CRenderer& renderer, CNode* root, std::size_t first);
    // The batches made so far; they are kept for the next frames.
    std::size_t GetBatchCount() const;

private:
    // The batches of one texture or colour; a run opens another one when
    // its last is drawn before a quad that must come first.
    struct SKind {
        std::vector<std::unique_ptr<CQuadBatch>> batches;
        std::size_t used = 0; // in the current run
        int latest = -1;      // the place of its last batch in the run's drawing order
    };
    struct SColourKind {
        CColor colour;
        SKind kind;
    };

    // Null when the renderable draws in its own way.
    SKind* KindFor(CRenderableBase& renderable);
    SKind* SpriteKind(CTexturedQuad& sprite);
    SKind* RectangleKind(const CColoredQuad& rectangle);
    // The batch of the kind that is drawn no earlier than floor; a new one
    // goes in after floor, before the batches that cover none of area.
    CQuadBatch* BatchAtOrAfter(SKind& kind, CRenderableBase& renderable, int floor, const SQuadArea& area);
    void Flush(CRenderer& renderer);

    CRenderer* m_renderer;
    CRenderList m_list;
    std::unordered_map<const CTexture*, SKind> m_sprites;
    std::vector<std::unique_ptr<SColourKind>> m_rectangles;
    std::vector<CQuadBatch*> m_open; // the run's batches in drawing order
    std::vector<SKind*> m_touched;   // the kinds the run used
};

} // namespace Rendering
