/*
 * Builds one textured quad per grid place, plus quads for the picture's margin, and keeps their
 * colours and texture halves in step with the game. The setters store new state and then pass the
 * affected tiles through UpdateTile, which rewrites the vertices in place. Two signals leave
 * UpdateTile: the revision, raised when a tile's look changes, and m_indicesChanged, set when a
 * quad starts or stops showing. Render and GetDrawnTileCount act on the second by rebuilding the
 * indices first, so many updates between two frames cost one rebuild.
 */
#include "game/view/level/CLevelOverlay.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "engine/rendering/resources/CVertexFormat.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Korvath::Game {

namespace {

constexpr int VerticesPerQuad = 4;
constexpr int IndicesPerQuad = 6;
const CColor StartColour(1.0f, 0.7f, 0.09f, 0.0f);

// Exact float comparison is enough, because the vertex holds a plain copy of the colour written
// last.
bool HasColour(const CVertex& vertex, const CColor& colour)
{
    return vertex.colors[0][0] == colour.r && vertex.colors[0][1] == colour.g && vertex.colors[0][2] == colour.b &&
           vertex.colors[0][3] == colour.a;
}

void WriteColour(CVertex& vertex, const CColor& colour)
{
    vertex.colors[0][0] = colour.r;
    vertex.colors[0][1] = colour.g;
    vertex.colors[0][2] = colour.b;
    vertex.colors[0][3] = colour.a;
}

// More than any real picture's margin needs; a broken tile size gives none.
constexpr double MostMarginPlaces = 1 << 20;

// The places (column, row) beyond the grid whose tiles reach into the picture.
std::vector<std::pair<int, int>> MarginPlaces(const CGrid& grid, float width, float height)
{
    // Rows lie one side plus one cap apart, although a quad is a side plus two caps high. A
    // picture 1000 wide with tiles 100 wide gives ceil(10) + 1 = 11 as the last column.
    const double pitch = grid.GetSideHeight() + grid.GetCapHeight();
    const double lastColumn = std::ceil(width / grid.GetTileWidth()) + 1.0;
    const double lastRow = std::ceil((height - grid.GetYOffset()) / pitch) + 1.0;
    std::vector<std::pair<int, int>> places;
    // The negated comparisons also reject NaN, which a plain "less than" would let through. The
    // product counts the places from -1 to the last one, 13 by 13 when both are 11. It is tested
    // in double, before the casts to int below, so an infinite or huge value never reaches them.
    if (!(pitch > 0.0) || !(lastColumn >= 0.0) || !(lastRow >= 0.0) ||
        (lastColumn + 2.0) * (lastRow + 2.0) > MostMarginPlaces) {
        return places;
    }
    for (int row = -1; row <= static_cast<int>(lastRow); ++row) {
        for (int column = -1; column <= static_cast<int>(lastColumn); ++column) {
            // The grid's own places are left out, since they have quads already. Of 13 by 13
            // places around a grid of 10 columns and 8 rows, 169 - 80 = 89 remain.
            if (row < 0 || row >= grid.GetRows() || column < 0 || column >= grid.GetColumns()) {
                places.emplace_back(column, row);
            }
        }
    }
    return places;
}

} // namespace

CLevelOverlay::CLevelOverlay(const CGrid& grid, float pictureWidth, float pictureHeight,
                             const std::string& fogPicturePath, Rendering::CRenderer* renderer)
    : m_grid(grid)
    , m_colours(SOverlayColours::Load("ini/colors.xml"))
{
    const std::vector<std::pair<int, int>> margin = MarginPlaces(grid, pictureWidth, pictureHeight);
    const auto quads = static_cast<unsigned>(grid.GetColumns() * grid.GetRows() + static_cast<int>(margin.size()));
    CVertexFormat format;
    format.SetPosition(1);
    format.SetColor(0, 2);
    format.SetTexCoord(0, 2);
    format.clientMemory = true;
    SetVertexBuffer(new Rendering::CVertexBuffer(format, quads * VerticesPerQuad, true));
    SetIndexBuffer(new Rendering::CIndexBuffer(quads * IndicesPerQuad, true));
    m_shows.assign(quads, false);
    for (int row = 0; row < grid.GetRows(); ++row) {
        for (int column = 0; column < grid.GetColumns(); ++column) {
            // The same numbering as in QuadOf, on which UpdateTile relies. With 10 columns, column
            // 3 of row 2 is quad 23 and owns vertices 92 to 95.
            WriteQuad(row * grid.GetColumns() + column, column, row);
        }
    }
    // After the grid's quads, which no update reaches beyond.
    for (std::size_t k = 0; k < margin.size(); ++k) {
        WriteQuad(grid.GetColumns() * grid.GetRows() + static_cast<int>(k), margin[k].first, margin[k].second);
    }
    // Needs all positions written. Later updates touch only colours and texture coordinates, so
    // the sphere stays right.
    GetVertexBuffer()->UpdateBoundingSphere();
    auto* effect = new Rendering::CBaseEffect("data/shaders/VertexFOW.cg", "data/shaders/FragmentFOW.cg", renderer);
    effect->blend.blendEnabled = true;
    effect->overrideBlend = true;
    // Flat on the picture, which writes no depth either: whatever stands on
    // the map covers both.
    effect->depth.writeEnabled = false;
    effect->overrideDepth = true;
    if (CEffectParameter* texture = effect->GetFragmentParameter("texture0")) {
        texture->SetTexture(renderer->GetTexture(fogPicturePath));
    }
    AddEffect(effect);
}

CLevelOverlay::~CLevelOverlay() = default;

// Writes all four vertices of a quad, positions included, which stay fixed from then on. Margin
// quads pass columns and rows outside the grid, so GetTileCenter has to work there too. The quad
// is the box around the tile, hence quads of neighbouring rows overlap by one cap height.
void CLevelOverlay::WriteQuad(int quad, int column, int row)
{
    float x = 0.0f;
    float y = 0.0f;
    m_grid.GetTileCenter(column, row, &x, &y);
    const float halfWidth = m_grid.GetTileWidth() / 2.0f;
    const float halfHeight = (m_grid.GetSideHeight() + 2.0f * m_grid.GetCapHeight()) / 2.0f;
    // Left and right at the larger y, then right and left at the smaller y.
    const float corners[VerticesPerQuad][4] = {{x - halfWidth, y + halfHeight, 0.5f, 0.0f},
                                               {x + halfWidth, y + halfHeight, 1.0f, 0.0f},
                                               {x + halfWidth, y - halfHeight, 1.0f, 1.0f},
                                               {x - halfWidth, y - halfHeight, 0.5f, 1.0f}};
    Rendering::CVertexBuffer& vertices = *GetVertexBuffer();
    for (int k = 0; k < VerticesPerQuad; ++k) {
        CVertex& vertex = vertices.GetVertex(static_cast<unsigned>(quad * VerticesPerQuad + k));
        vertex.position[0] = corners[k][0];
        vertex.position[1] = corners[k][1];
        vertex.position[2] = 0.0f;
        vertex.texCoords[0][0] = corners[k][2];
        vertex.texCoords[0][1] = corners[k][3];
        WriteColour(vertex, StartColour);
    }
    // Unknown to a missing viewer: the fog half is drawn.
    m_shows[static_cast<std::size_t>(quad)] = true;
}

// Gives -1 for null, for a place outside the grid and for a tile that is not the grid's own at its
// place. The range tests come before GetTile, so it is asked only for places inside. Margin quads
// are never returned.
int CLevelOverlay::QuadOf(const CGridTile* tile) const
{
    if (tile == nullptr || tile->GetRow() < 0 || tile->GetRow() >= m_grid.GetRows() || tile->GetColumn() < 0 ||
        tile->GetColumn() >= m_grid.GetColumns() || m_grid.GetTile(tile->GetColumn(), tile->GetRow()) != tile) {
        return -1;
    }
    return tile->GetRow() * m_grid.GetColumns() + tile->GetColumn();
}

// Works the look out afresh from the stored viewer, hovered tile and reachable tiles, so those
// must be set before the call. Repeating it without a change alters nothing and leaves the
// revision alone.
void CLevelOverlay::UpdateTile(CGridTile* tile)
{
    const int quad = QuadOf(tile);
    if (quad < 0) {
        return;
    }
    const bool reachable = std::find(m_reachableTiles.begin(), m_reachableTiles.end(), tile) != m_reachableTiles.end();
    const STileLook look =
        ComputeTileLook(tile->GetVisibility(m_viewingPlayer), tile == m_hoveredTile, reachable, m_colours);
    Rendering::CVertexBuffer& vertices = *GetVertexBuffer();
    const float u[VerticesPerQuad] = {look.u0, look.u0 + 0.5f, look.u0 + 0.5f, look.u0};
    const CVertex& first = vertices.GetVertex(static_cast<unsigned>(quad * VerticesPerQuad));
    // Has to run before the loop overwrites the old values. The first vertex speaks for the quad,
    // because all four share one colour and their u values follow from u0.
    if (!HasColour(first, look.colour) || first.texCoords[0][0] != u[0]) {
        ++m_revision;
    }
    for (int k = 0; k < VerticesPerQuad; ++k) {
        CVertex& vertex = vertices.GetVertex(static_cast<unsigned>(quad * VerticesPerQuad + k));
        WriteColour(vertex, look.colour);
        vertex.texCoords[0][0] = u[k];
    }
    // The mask half in a transparent colour shows nothing.
    const bool shows = look.u0 > 0.0f || look.colour.a > 0.0f;
    // Only a quad that appears or vanishes needs new indices; a mere change of colour stays in the
    // vertices. With u0 at 0.5 a quad shows even at alpha 0, with u0 at 0 it needs some alpha.
    if (m_shows[static_cast<std::size_t>(quad)] != shows) {
        m_shows[static_cast<std::size_t>(quad)] = shows;
        m_indicesChanged = true;
    }
}

void CLevelOverlay::UpdateTiles(const std::vector<CGridTile*>& tiles)
{
    for (CGridTile* tile : tiles) {
        UpdateTile(tile);
    }
}

// The member is replaced before any refresh, because UpdateTile searches it: a tile only in the
// old list must no longer be found there. The old pointers are used once more here, so those tiles
// must still exist.
void CLevelOverlay::SetReachableTiles(const std::vector<CGridTile*>& tiles)
{
    std::vector<CGridTile*> old = std::move(m_reachableTiles);
    m_reachableTiles = tiles;
    UpdateTiles(old);
    UpdateTiles(m_reachableTiles);
}

// Stores the new tile first, so that the previous one is refreshed as no longer hovered. Either
// may be null, which UpdateTile ignores.
void CLevelOverlay::SetHoveredTile(CGridTile* tile)
{
    CGridTile* previous = m_hoveredTile;
    m_hoveredTile = tile;
    UpdateTile(previous);
    UpdateTile(tile);
}

void CLevelOverlay::SetViewingPlayer(CPlayer* player)
{
    m_viewingPlayer = player;
    for (int row = 0; row < m_grid.GetRows(); ++row) {
        for (int column = 0; column < m_grid.GetColumns(); ++column) {
            UpdateTile(m_grid.GetTile(column, row));
        }
    }
}

// Packs the indices of the showing quads at the front and limits the draw to them. The buffer has
// room for every quad, so with 2 of 3 showing, 12 of its 18 indices are used.
void CLevelOverlay::RebuildIndices()
{
    // A new buffer: the old one's indices may already sit in GL.
    auto* indices = new Rendering::CIndexBuffer(static_cast<unsigned>(m_shows.size()) * IndicesPerQuad, true);
    std::uint32_t* out = indices->GetIndices();
    unsigned count = 0;
    // Two triangles sharing the diagonal from corner 0 to corner 2. Quad 2 becomes 8, 9, 10 and 8,
    // 10, 11.
    const std::uint32_t order[IndicesPerQuad] = {0, 1, 2, 0, 2, 3};
    for (std::size_t quad = 0; quad < m_shows.size(); ++quad) {
        if (!m_shows[quad]) {
            continue;
        }
        for (std::uint32_t k : order) {
            out[count++] = static_cast<std::uint32_t>(quad) * VerticesPerQuad + k;
        }
    }
    indices->SetDrawCount(count);
    SetIndexBuffer(indices);
    m_indicesChanged = false;
}

// Rebuilds pending indices first, since the old draw count would miss the latest tile updates.
unsigned CLevelOverlay::GetDrawnTileCount()
{
    if (m_indicesChanged) {
        RebuildIndices();
    }
    return GetIndexBuffer()->GetDrawCount() / IndicesPerQuad;
}

void CLevelOverlay::Render(Rendering::CRenderer* renderer)
{
    if (m_indicesChanged) {
        RebuildIndices();
    }
    // With no quad showing, the base class is not asked to draw at all.
    if (GetIndexBuffer()->GetDrawCount() > 0) {
        CRenderableBase::Render(renderer);
    }
}

} // namespace Korvath::Game
