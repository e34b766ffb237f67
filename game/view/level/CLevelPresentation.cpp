/*
 * Puts together what the player sees of a level: the map picture, the fog overlay, path arrows,
 * effect markers and the minimap. Create builds all of it, or returns null when the picture itself
 * is unreadable. Overlay, arrows and markers are children of the picture, so they move with it and
 * are collected with it in Draw. The Refresh methods take the level's selected tile and turn the
 * stack's current options into highlighted tiles and markers from pools that only grow. Draw
 * reuses a copy of the picture and overlay while nothing that shapes them has changed, then draws
 * the rest on top.
 */
#include "game/view/level/CLevelPresentation.h"

#include "engine/audio/CAudioNode.h"
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/quads/CBigQuad.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "engine/rendering/resources/CTexture.h"
#include "game/skills/CSpecialSkillBase.h"
#include "game/units/CUnitCommander.h"
#include "game/units/CUnitMember.h"
#include "game/units/movement/CMoveAction.h"
#include "game/view/effects/CEffect.h"
#include "game/view/effects/Effects.h"
#include "game/view/level/CLevelOverlay.h"
#include "game/view/level/CMinimap.h"
#include "game/view/level/LevelGeometry.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/level/CLevel.h"
#include "game/world/services/IWorldUi.h"

#include <algorithm>
#include <cstdio>

namespace Korvath::Game {

namespace {

using Rendering::CTexturedQuad;

constexpr int MaxPictureTile = 1024;
constexpr int TargetTileActivation = 2;

// A texture object alone is not enough: it must have an image whose two sizes are above 0.
bool PictureExists(Rendering::CRenderer* renderer, const std::string& path)
{
    const Rendering::CTexture* texture = renderer->GetTexture(path);
    const Rendering::CImage* image = texture != nullptr ? texture->GetImage() : nullptr;
    return image != nullptr && image->GetSize(0) > 0 && image->GetSize(1) > 0;
}

// The level hears of a finished move while the move is still queued; it is
// no longer under way then.
bool HasActionUnderWay(const CUnitCommander& stack)
{
    for (const auto& action : stack.GetActions()) {
        // Only a finished move is passed over; an action of another type counts as under way as
        // long as it is queued. A queue of one finished move gives false, a finished move followed
        // by a new one gives true.
        const auto* move = dynamic_cast<const CMoveAction*>(action.get());
        if (move == nullptr || !move->IsDone()) {
            return true;
        }
    }
    return false;
}

} // namespace

// Stores the references only. Picture, overlay and minimap are still missing afterwards, and the
// other methods use the first two without a test, so an instance is ready only once Create has
// returned it.
CLevelPresentation::CLevelPresentation(CLevel& level, Rendering::CRenderer* renderer)
    : m_level(level)
    , m_renderer(renderer)
    , m_batcher(renderer)
    , m_layerCopy(*renderer)
{}

CLevelPresentation::~CLevelPresentation() = default;

// The picture comes first because overlay and minimap need its size. Its failure ends the call
// with null and a text in error; a missing fog or minimap picture costs only that part and a
// message on standard error.
std::unique_ptr<CLevelPresentation> CLevelPresentation::Create(CLevel& level, const std::string& picturePath,
                                                               Rendering::CRenderer* renderer, int screenWidth,
                                                               int screenHeight, std::string& error)
{
    std::unique_ptr<CLevelPresentation> presentation(new CLevelPresentation(level, renderer));
    presentation->m_picture = std::make_unique<Rendering::CBigQuad>(picturePath, renderer, CVector2{0.0f, 0.0f},
                                                                    MaxPictureTile, MaxPictureTile, false, true);
    const float width = presentation->m_picture->GetWidth();
    const float height = presentation->m_picture->GetHeight();
    // The minimap's scale divides by the picture's size.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        error = picturePath + ": the level picture cannot be read";
        return nullptr;
    }
    Rendering::CBigQuad& picture = *presentation->m_picture;
    // Arrow and marker positions are relative to the picture, so their z counts from this 700: an
    // arrow in row 5 ends up at 695.
    picture.GetLocalTransform()->SetTranslation({0.0f, 0.0f, 700.0f});
    // The map is one flat layer under all that stands on it: it writes no
    // depth, so nothing placed on it hides behind it, and a copy of its
    // colours is all a frame needs to put it back.
    for (const CTexturedQuad* tile : picture.GetTiles()) {
        for (Rendering::CBaseEffect* effect : {tile->GetFirstEffect(), tile->GetSecondEffect()}) {
            // A tile may lack one of its two effects.
            if (effect != nullptr) {
                effect->depth.writeEnabled = false;
                effect->overrideDepth = true;
            }
        }
    }
    const std::string fog = FogPicturePath(picturePath);
    presentation->m_overlay = new CLevelOverlay(*level.GetGrid(), width, height, fog, renderer);
    if (!PictureExists(renderer, fog)) {
        std::fprintf(stderr, "%s: cannot be read; the level shows no fog\n", fog.c_str());
        // The overlay is switched off, not removed, so m_overlay is never null after Create and
        // hover and tile updates keep working on it.
        presentation->m_overlay->SetEnabled(false);
    }
    picture.AddChild(presentation->m_overlay, true);
    // The effect must be loaded by now: the marker is requested only here, and without a
    // definition it stays null for good. Later uses test for that.
    presentation->m_selectionMarker = presentation->AddMarker("SelectUnit");
    presentation->HideSelectionMarker();
    const std::string small = MinimapPicturePath(picturePath);
    presentation->m_minimap =
        std::make_unique<CMinimap>(level, small, width, height, screenWidth, screenHeight, renderer);
    if (!presentation->m_minimap->IsUsable()) {
        std::fprintf(stderr, "%s: cannot be read; the level has no minimap\n", small.c_str());
        // From here on a null m_minimap means "no minimap", and every minimap method below tests
        // for it.
        presentation->m_minimap.reset();
    }
    return presentation;
}

Rendering::CNode* CLevelPresentation::GetPicture()
{
    return m_picture.get();
}

void CLevelPresentation::GetMapSize(int* width, int* height) const
{
    *width = static_cast<int>(m_picture->GetWidth());
    *height = static_cast<int>(m_picture->GetHeight());
}

void CLevelPresentation::SetViewingPlayer(CPlayer* player)
{
    m_overlay->SetViewingPlayer(player);
}

void CLevelPresentation::UpdateTile(CGridTile* tile)
{
    m_overlay->UpdateTile(tile);
}

// Creates a marker that is already playing and visible; callers hide it or place it. The effect
// belongs to m_markers, which never drops one, and the picture receives just its node. The
// returned pointer stays valid when the vector grows, since only the unique_ptrs move.
CEffect* CLevelPresentation::AddMarker(const char* name)
{
    std::unique_ptr<CEffect> marker = CreateEffect(name, m_renderer);
    if (marker == nullptr) {
        return nullptr; // no marker without its effect
    }
    marker->Play(0);
    m_picture->AddChild(marker->GetNode(), false);
    m_markers.push_back(std::move(marker));
    return m_markers.back().get();
}

// Adds what is missing and never shrinks: a pool of 3 with 5 wanted gets 2 more. When the effect
// has no definition the pool stays short, so callers must check its size as well as their own
// count.
void CLevelPresentation::GrowPool(std::vector<CEffect*>& pool, std::size_t count, const char* name)
{
    while (pool.size() < count) {
        CEffect* marker = AddMarker(name);
        if (marker == nullptr) {
            // Without this return the loop would never end, because the pool could not grow.
            return;
        }
        pool.push_back(marker);
    }
}

// The unit chosen in the container menu goes before the one standing on the selected tile.
// Whichever it is must belong to the viewing player, otherwise the result is null.
CUnitCommander* CLevelPresentation::ChosenStack() const
{
    const CGridTile* tile = m_level.GetSelectedTile();
    if (tile == nullptr) {
        return nullptr;
    }
    CGameWorld* world = CGameWorld::GetInstance();
    CUnitCommander* stack = world != nullptr ? world->GetUi().GetContainerMenuUnit() : nullptr;
    if (stack == nullptr) {
        stack = tile->GetUnit();
    }
    return stack != nullptr && stack->GetOwner() == m_level.GetViewingPlayer() ? stack : nullptr;
}

// Unlike ChosenStack this ignores the container menu and takes only the unit on the tile itself. A
// stack with an action under way counts as none, which empties the attack and skill markers.
CUnitCommander* CLevelPresentation::IdleSelectedStack() const
{
    const CGridTile* tile = m_level.GetSelectedTile();
    CUnitCommander* stack = tile != nullptr ? tile->GetUnit() : nullptr;
    if (stack == nullptr || stack->GetOwner() != m_level.GetViewingPlayer() || HasActionUnderWay(*stack)) {
        return nullptr;
    }
    return stack;
}

void CLevelPresentation::UpdateHover(float x, float y)
{
    CGridTile* tile = m_level.GetGrid()->GetTileAtPoint(x, y);
    // While the pointer stays on one tile nothing is done, so arrows and highlight are left as
    // they are.
    if (tile == m_overlay->GetHoveredTile()) {
        return;
    }
    // Comes before the returns below, so that leaving the reachable tiles also removes the old
    // path.
    HideArrows();
    m_overlay->SetHoveredTile(tile);
    const CUnitCommander* stack = ChosenStack();
    if (stack == nullptr || tile == nullptr) {
        return;
    }
    // Uses the reachable tiles as they were last computed; RefreshSelection is the place here that
    // renews them. The first entry leading to the tile decides the path.
    for (const SReachableTile& reachable : stack->GetReachableTiles()) {
        if (reachable.destination == tile) {
            ShowPathTo(reachable.path);
            return;
        }
    }
}

// Arrow k stands on tile k of the path, and arrows are made only when a path is longer than any
// before. Only the first path.size() arrows are switched on, so the caller must have hidden those
// of a longer, earlier path.
void CLevelPresentation::ShowPathTo(const std::vector<CGridTile*>& path)
{
    while (m_arrows.size() < path.size()) {
        auto* arrow =
            new CTexturedQuad("data/Wegpfeile.png", m_renderer, {0.5f, 0.7f}, CTexturedQuad::SGrid{7, 1}, false, true);
        m_picture->AddChild(arrow, true);
        m_arrows.push_back(arrow);
    }
    const CGrid& grid = *m_level.GetGrid();
    for (std::size_t k = 0; k < path.size(); ++k) {
        float x = 0.0f;
        float y = 0.0f;
        grid.GetTileCenter(path[k]->GetColumn(), path[k]->GetRow(), &x, &y);
        CTexturedQuad* arrow = m_arrows[k];
        arrow->GetLocalTransform()->SetTranslation({x, y, -static_cast<float>(path[k]->GetRow())});
        arrow->SetEnabled(true);
        // The last tile has no successor to point at, and reading path[k + 1] for it would run
        // past the end.
        if (k + 1 == path.size()) {
            arrow->SetFrame(ArrowDestination);
            continue;
        }
        float nextX = 0.0f;
        float nextY = 0.0f;
        grid.GetTileCenter(path[k + 1]->GetColumn(), path[k + 1]->GetRow(), &nextX, &nextY);
        // The frame is chosen from the centres of this tile and the next, cut to whole numbers:
        // 150.5 counts as 150.
        arrow->SetFrame(
            ArrowFrame(static_cast<int>(x), static_cast<int>(y), static_cast<int>(nextX), static_cast<int>(nextY)));
    }
}

void CLevelPresentation::HideArrows()
{
    for (CTexturedQuad* arrow : m_arrows) {
        arrow->SetEnabled(false);
    }
}

// Hides the marker and empties the list first, so that every case without a chosen stack ends with
// neither marker nor highlighted tiles.
void CLevelPresentation::RefreshSelection()
{
    HideSelectionMarker();
    m_scratchTiles.clear();
    CGridTile* tile = m_level.GetSelectedTile();
    // The tile needs a unit of its own even if the container menu supplies the chosen one, because
    // the marker is placed at the tile's unit.
    CUnitCommander* chosen = tile != nullptr && tile->GetUnit() != nullptr ? ChosenStack() : nullptr;
    if (chosen != nullptr) {
        if (m_selectionMarker != nullptr) {
            const CVector3 at = tile->GetUnit()->GetPosition();
            m_selectionMarker->SetPosition(at.x, at.y, at.z + 0.5f);
            m_selectionMarker->Play(0);
            m_selectionMarker->SetVisible(true);
        }
        // A stack with an action under way keeps its marker but shows no reachable tiles.
        if (!HasActionUnderWay(*chosen)) {
            chosen->RefreshReachableTiles();
            for (const SReachableTile& reachable : chosen->GetReachableTiles()) {
                m_scratchTiles.push_back(reachable.destination);
            }
        }
    }
    // Runs in every case: an empty list clears the earlier highlight. The overlay keeps its own
    // copy, so the scratch list is free for other uses.
    m_overlay->SetReachableTiles(m_scratchTiles);
}

// Collects the targets' positions, then hides the whole pool and shows as many markers as there
// are places. After 5 targets, a refresh with 2 leaves three markers hidden.
void CLevelPresentation::RefreshAttackMarkers()
{
    std::vector<CVector3> places;
    if (CUnitCommander* stack = IdleSelectedStack()) {
        stack->RefreshAttackTargets(false, nullptr);
        for (const SAttackTarget& target : stack->GetAttackTargets()) {
            if (target.target != nullptr) {
                places.push_back(target.target->GetPosition());
            }
        }
    }
    GrowPool(m_attackMarkers, places.size(), "ShowAttackbleUnit");
    for (CEffect* marker : m_attackMarkers) {
        marker->SetVisible(false);
    }
    for (std::size_t i = 0; i < places.size() && i < m_attackMarkers.size(); ++i) {
        m_attackMarkers[i]->SetPosition(places[i].x, places[i].y, places[i].z + 0.5f);
        m_attackMarkers[i]->Play(0);
        m_attackMarkers[i]->SetVisible(true);
    }
}

// Marks the target tiles of the first member's skills that are auto-selected and of the
// target-tile activation type. Call it after RefreshAttackMarkers, which would otherwise show
// again the attack markers hidden here. A tile that two skills can target is listed twice and
// takes two markers.
void CLevelPresentation::RefreshSkillTargetMarkers()
{
    m_scratchTiles.clear();
    CUnitCommander* stack = IdleSelectedStack();
    if (stack != nullptr && !stack->GetMembers().empty()) {
        for (const auto& skill : stack->GetMembers().front()->GetSkills()) {
            auto* armed = dynamic_cast<CSpecialSkillBase*>(skill.get());
            if (armed == nullptr || !armed->IsAutoSelected() || armed->GetActivationType() != TargetTileActivation) {
                continue;
            }
            // The target tiles are renewed before they are read in the next statement.
            armed->RefreshTargetTiles();
            m_scratchTiles.insert(m_scratchTiles.end(), armed->GetTargetTiles().begin(), armed->GetTargetTiles().end());
        }
    }
    GrowPool(m_skillMarkers, m_scratchTiles.size(), "ShowPossibleSpecialSkillUnit");
    for (CEffect* marker : m_skillMarkers) {
        marker->SetVisible(false);
    }
    const CGrid& grid = *m_level.GetGrid();
    for (std::size_t i = 0; i < m_scratchTiles.size() && i < m_skillMarkers.size(); ++i) {
        float x = 0.0f;
        float y = 0.0f;
        grid.GetTileCenter(m_scratchTiles[i]->GetColumn(), m_scratchTiles[i]->GetRow(), &x, &y);
        // The z follows the row, as with the arrows, but one unit higher: row 4 gives -3.
        m_skillMarkers[i]->SetPosition(x, y, 1.0f - static_cast<float>(m_scratchTiles[i]->GetRow()));
        m_skillMarkers[i]->Play(0);
        m_skillMarkers[i]->SetVisible(true);
        // One marker on a tile: the skill's wins over an attack's.
        for (CEffect* attack : m_attackMarkers) {
            const CVector3& at = attack->GetNode()->GetLocalTransform()->translation;
            // An exact match, so it hits only when the attacked unit stands precisely at the
            // centre that GetTileCenter gives. Attack markers hidden earlier may match too, which
            // does no harm.
            if (at.x == x && at.y == y) {
                attack->SetVisible(false);
            }
        }
    }
}

void CLevelPresentation::HideSelectionMarker()
{
    if (m_selectionMarker != nullptr) {
        m_selectionMarker->SetVisible(false);
    }
}

// Changes the place only; a hidden marker stays hidden until RefreshSelection shows it.
void CLevelPresentation::MoveSelectionMarker(float x, float y, float z)
{
    if (m_selectionMarker != nullptr) {
        m_selectionMarker->SetPosition(x, y, z);
    }
}

// Advances all markers, the hidden ones in the pools included.
void CLevelPresentation::UpdateMarkers(int elapsedMs)
{
    for (const auto& marker : m_markers) {
        marker->Update(elapsedMs);
    }
}

void CLevelPresentation::OnTurnEnd()
{
    for (const auto& marker : m_markers) {
        marker->OnTurnPassed();
    }
}

// Collect must come first, since the layer is counted in its list. OnDrawn belongs between the
// layer and the rest: later, the copy would also contain the units and markers drawn on the map.
// When Restore succeeds, the layer's drawables are skipped altogether.
void CLevelPresentation::Draw(Rendering::CRenderer& renderer)
{
    m_batcher.Collect(renderer, m_picture.get());
    const std::size_t layer = CountLayerDrawables();
    const SMapLayerState state = LayerState(renderer, layer);
    if (!m_layerCopy.Restore(state)) {
        for (std::size_t i = 0; i < layer; ++i) {
            renderer.DrawRenderable(*m_batcher.GetList().Get(i));
        }
        m_layerCopy.OnDrawn(state);
    }
    // The strips, flags and bars of a hundred stacks in a few draws.
    m_batcher.DrawFrom(renderer, m_picture.get(), layer);
}

// Counts the unbroken run of picture tiles and overlay at the front of the list. Two tiles, the
// overlay and then an arrow give 3. A tile or overlay behind something else is not counted, and
// DrawFrom draws it with the rest.
std::size_t CLevelPresentation::CountLayerDrawables() const
{
    const CRenderList& list = m_batcher.GetList();
    const std::vector<CTexturedQuad*>& tiles = m_picture->GetTiles();
    std::size_t count = 0;
    while (count < list.GetCount() &&
           (list.Get(count) == m_overlay || std::find(tiles.begin(), tiles.end(), list.Get(count)) != tiles.end())) {
        ++count;
    }
    return count;
}

// Gathers what the look of the layer depends on: camera matrices, the picture's place, the
// overlay's revision and the number of drawables. Anything new that alters the picture or overlay
// must be added here or raise the revision, or an outdated copy would be shown.
SMapLayerState CLevelPresentation::LayerState(const Rendering::CRenderer& renderer, std::size_t drawables) const
{
    SMapLayerState state;
    // The length comes from the state's own array, so the renderer's matrix must hold at least as
    // many values.
    std::copy_n(renderer.GetViewMatrix(), state.view.size(), state.view.begin());
    std::copy_n(renderer.GetProjectionMatrix(), state.projection.size(), state.projection.begin());
    m_picture->GetWorldTransform()->GetMatrix(state.picture.data());
    state.overlayRevision = m_overlay->GetRevision();
    state.drawables = drawables;
    return state;
}

void CLevelPresentation::BuildMinimap()
{
    if (m_minimap != nullptr) {
        m_minimap->Build();
    }
}

void CLevelPresentation::UpdateMinimap(const int* viewOrigin, bool showMissionTargets)
{
    if (m_minimap != nullptr) {
        m_minimap->Update(viewOrigin, showMissionTargets);
    }
}

Rendering::CNode* CLevelPresentation::GetMinimapNode()
{
    return m_minimap != nullptr ? m_minimap->GetRoot() : nullptr;
}

// Gives 0 by 0 when the level has no minimap.
void CLevelPresentation::GetMinimapSize(float* width, float* height) const
{
    *width = m_minimap != nullptr ? m_minimap->GetPictureWidth() : 0.0f;
    *height = m_minimap != nullptr ? m_minimap->GetPictureHeight() : 0.0f;
}

// Without a minimap the origin is 0, 0, whatever the point.
void CLevelPresentation::GetViewOriginAt(int x, int y, int* originX, int* originY) const
{
    if (m_minimap == nullptr) {
        *originX = 0;
        *originY = 0;
        return;
    }
    m_minimap->GetViewOriginAt(x, y, originX, originY);
}

} // namespace Korvath::Game
