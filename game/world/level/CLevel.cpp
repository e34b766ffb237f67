/*
 * Loads a level file into a grid with its starting objects, then keeps the stacks, bridges and
 * view objects in step with the picture that shows them. LoadFile goes from reader to resolver to
 * grid to presentation to objects, each stage using the one before. m_viewObjects and m_viewOwners
 * are parallel lists: AddView lengthens both and DeleteViewAt shortens both, so an index means the
 * same view in each. During play Update drops finished views and advances the rest, while Render
 * settles fog and view visibility before it draws. Stacks are only referenced, but the views they
 * hand over belong to the level.
 */
#include "game/world/level/CLevel.h"

#include "engine/rendering/math/CVector3.h"
#include "game/prototypes/CPrototypeDatabase.h"
#include "game/world/CEventManager.h"
#include "game/world/CGameWorld.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/IWorldCity.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldUnit.h"
#include "game/world/services/IWorldUi.h"
#include "game/world/level/CLevelFileReader.h"
#include "game/world/level/CLevelFileResolver.h"
#include "game/world/level/CViewObject.h"
#include "game/world/level/ILevelPresentation.h"
#include "game/world/services/ILevelObjectFactory.h"

#include <algorithm>
#include <map>

namespace Korvath::Game {

namespace {

using Prototypes::CPrototypeDatabase;

// Null without a game world as well as for an unknown id, so a map loaded outside a game gets
// objects without an owner.
CPlayer* FindPlayer(int id)
{
    CGameWorld* world = CGameWorld::GetInstance();
    return world != nullptr ? world->FindPlayer(id) : nullptr;
}

// Serves both container events, which have the same two fields. The carrier is read at the moment
// of posting, so the stack must still, or already, know its carrier when AddUnit or RemoveUnit is
// called; otherwise the event names none.
template <class TEvent>
void PostContainerEvent(IWorldUnit* stack)
{
    if (CEventManager* events = CEventManager::GetInstance()) {
        TEvent* event = events->CreateEvent<TEvent>();
        event->stack = stack->GetStack();
        event->carrier = stack->GetCarrier();
        events->Dispatch(event);
    }
}

// The prefix of a placement error: column 3, row 7 gives "tile (3, 7): ". LoadFile puts the path
// in front of it.
std::string TilePlace(int column, int row)
{
    return "tile (" + std::to_string(column) + ", " + std::to_string(row) + "): ";
}

} // namespace

CLevel::CLevel() = default;

CLevel::~CLevel()
{
    // The views leave the level picture before it goes.
    for (std::size_t i = 0; i < m_viewObjects.size(); ++i) {
        // Bridge views are passed over because their bridges delete them; deleting them here too
        // would free them twice.
        if (m_viewOwners[i].owned) {
            delete m_viewObjects[i];
        }
    }
    m_viewObjects.clear();
    m_viewOwners.clear();
    m_presentation.reset();
}

// The grid comes before the presentation, which is created from this level, and the presentation
// before the objects, because AddView can attach a view only to a picture that exists. A failure
// leaves what was built so far in place, so the caller has to discard the level.
bool CLevel::LoadFile(const char* path, bool createObjects, ILevelObjectFactory* factory, std::string& error)
{
    m_fileName = path;
    const CPrototypeDatabase* database = CPrototypeDatabase::GetInstance();
    if (database == nullptr) {
        error = std::string(path) + ": no prototype database";
        return false;
    }
    SLevelFile file;
    SLevelContent content;
    // The reader's message already starts with the path; the resolver's does not and gets it
    // below.
    if (!CLevelFileReader::ReadFile(path, file, error)) {
        return false;
    }
    if (!CLevelFileResolver::Resolve(file, *database, content, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    m_picture = content.picture;
    BuildGrid(content);
    m_presentation = GetLevelPresentationFactory().Create(*this, m_picture, error);
    if (m_presentation == nullptr) {
        return false;
    }
    // The viewer may have been set before the presentation existed.
    m_presentation->SetViewingPlayer(m_viewingPlayer);
    if (createObjects && factory != nullptr && !CreateObjects(content, *factory, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

// Both loops run one past the file's size. A file of 10 columns and 8 rows gives an 11 by 9 grid
// in which column 10 and row 8 are blocked. Those tiles must be handled before content.Tile is
// asked, since the file has no record for them.
void CLevel::BuildGrid(const SLevelContent& content)
{
    m_grid = std::make_unique<CGrid>(content.columns + 1, content.rows + 1, content.tileWidth, content.sideHeight,
                                     content.capHeight, content.yOffset);
    for (int row = 0; row <= content.rows; ++row) {
        for (int column = 0; column <= content.columns; ++column) {
            CGridTile* tile = m_grid->GetTile(column, row);
            if (row == content.rows || column == content.columns) {
                tile->SetTerrain(content.blockedTerrain);
                continue;
            }
            const SLevelTile& stored = content.Tile(column, row);
            tile->SetTerrain(stored.terrain);
            tile->SetRoadId(stored.roadId);
            tile->SetCityIndex(stored.cityIndex);
        }
    }
}

// Places everything in one pass, row by row, and hands out city ownership only afterwards, when
// each city has all its tiles. It stops at the first stack that cannot be placed; objects made
// before that remain.
bool CLevel::CreateObjects(const SLevelContent& content, ILevelObjectFactory& factory, std::string& error)
{
    const CPrototypeDatabase& database = *CPrototypeDatabase::GetInstance();
    std::map<int, IWorldCity*> cities; // by city index, made on their first tile
    // The same cities in the order of their first tiles, which the map loses by sorting on the
    // index. If city 7 is met before city 3, city 7 also gets its owner first.
    std::vector<std::pair<int, IWorldCity*>> cityOrder;
    for (int row = 0; row < content.rows; ++row) {
        for (int column = 0; column < content.columns; ++column) {
            const SLevelTile& stored = content.Tile(column, row);
            CGridTile* tile = m_grid->GetTile(column, row);
            if (stored.bridge != nullptr) {
                factory.CreateBridge(*this, *tile, *stored.bridge, stored.bridgeFrame);
            }
            if (stored.cityIndex != 0) {
                auto found = cities.find(stored.cityIndex);
                if (found == cities.end()) {
                    const auto* mapping = database.GetCityMapping(stored.cityIndex);
                    IWorldCity* city =
                        mapping != nullptr ? factory.CreateCity(*this, mapping->name, mapping->type) : nullptr;
                    // A city without a mapping, or one the factory did not make, is entered as
                    // null, so its further tiles do not try again and simply join no city.
                    found = cities.emplace(stored.cityIndex, city).first;
                    cityOrder.emplace_back(stored.cityIndex, city);
                }
                if (found->second != nullptr) {
                    found->second->AddTile(tile);
                }
            }
            if (stored.unit == nullptr) {
                continue;
            }
            SUnitPlacement placement;
            placement.tile = tile;
            m_grid->GetTileCenter(column, row, &placement.x, &placement.y);
            // Depth follows the row: a stack in row 5 lies at z -5. The older layout puts every
            // stack at 0.
            placement.z = content.version == SLevelFile::OlderLayout ? 0.0f : -static_cast<float>(row);
            placement.unit = stored.unit;
            placement.owner = FindPlayer(stored.owner);
            placement.facing = stored.facing;
            placement.stackSize = stored.stackSize;
            placement.cargo = stored.cargo;
            if (!factory.CreateUnits(*this, placement)) {
                error = TilePlace(column, row) + "the stack or its cargo cannot be placed";
                return false;
            }
        }
    }
    for (const auto& [index, city] : cityOrder) {
        // -1 means that the city starts without an owner, so SetOwner is not called for it.
        const int owner = database.GetInitialOwner(index);
        if (city != nullptr && owner != -1) {
            city->SetOwner(FindPlayer(owner));
        }
    }
    return true;
}

// Finished views go before the update, so none of them is advanced again; a view that finishes
// during the second loop stays until the next call. A view's Update must not add or remove views
// of this level, because that would invalidate the loop over the list.
void CLevel::Update(int elapsedMs)
{
    if (m_presentation != nullptr) {
        m_presentation->UpdateMarkers(elapsedMs);
    }
    // The last view takes a deleted one's place and is examined next.
    for (std::size_t i = 0; i < m_viewObjects.size();) {
        if (m_viewObjects[i]->IsFinished()) {
            DeleteViewAt(i);
        } else {
            ++i;
        }
    }
    for (CViewObject* view : m_viewObjects) {
        view->Update(elapsedMs);
    }
}

void CLevel::OnTurnEnd()
{
    if (m_grid == nullptr) {
        return;
    }
    for (int row = 0; row < m_grid->GetRows(); ++row) {
        for (int column = 0; column < m_grid->GetColumns(); ++column) {
            m_grid->GetTile(column, row)->SetReserved(false);
        }
    }
    m_presentation->OnTurnEnd();
    for (CViewObject* view : m_viewObjects) {
        view->OnTurnPassed();
    }
}

void CLevel::Render(Rendering::CRenderer& renderer)
{
    if (m_presentation == nullptr) {
        return;
    }
    // Has to precede the drawing, or the frame would show the fog and the views as they were in
    // the previous pass.
    RefreshVisibility();
    m_presentation->Draw(renderer);
}

// Only the viewer's list of changed tiles is used up; those of other players are left alone. The
// views are all tested each time, since a view's tile or hidden state can differ from the last
// pass even when no tile is listed as changed.
void CLevel::RefreshVisibility()
{
    if (m_presentation == nullptr) {
        return;
    }
    if (m_viewingPlayer != nullptr) {
        std::vector<CGridTile*>& changed = m_viewingPlayer->GetChangedTiles();
        for (CGridTile* tile : changed) {
            m_presentation->UpdateTile(tile);
        }
        changed.clear();
    }
    for (CViewObject* view : m_viewObjects) {
        ShowIfVisible(*view);
    }
}

// A view without a tile, such as that of a carried stack, is switched off before the fog is
// consulted.
void CLevel::ShowIfVisible(CViewObject& view) const
{
    const CGridTile* tile = view.GetTile();
    view.SetEnabled(tile != nullptr && tile->GetVisibility(m_viewingPlayer) == CGridTile::Visible &&
                    !view.IsHiddenFrom(m_viewingPlayer));
}

void CLevel::GetMapSize(int* width, int* height) const
{
    if (m_presentation == nullptr) {
        *width = 0;
        *height = 0;
        return;
    }
    m_presentation->GetMapSize(width, height);
}

// "First" refers to the present list order, which Unlist changes: when A leaves A, B, C, the list
// becomes C, B. Stacks without a view are passed over.
CVector3 CLevel::GetStartPosition() const
{
    for (IWorldUnit* stack : m_units) {
        const CPlayer* owner = stack->GetOwner();
        const CViewObject* view = FindView(stack);
        if (owner != nullptr && owner->GetSide() == 0 && view != nullptr) {
            return view->GetLocalTransform()->translation;
        }
    }
    return {0.0f, 0.0f, 0.0f};
}

// The player is remembered even without a presentation; LoadFile passes it on once there is one.
void CLevel::SetViewingPlayer(CPlayer* player)
{
    m_viewingPlayer = player;
    if (m_presentation != nullptr) {
        m_presentation->SetViewingPlayer(player);
    }
}

// Like the refresh and hide calls below, this does nothing until there is a presentation, so
// callers need not ask whether a level was loaded.
void CLevel::UpdateHover(float x, float y)
{
    if (m_presentation != nullptr) {
        m_presentation->UpdateHover(x, y);
    }
}

void CLevel::RefreshSelection()
{
    if (m_presentation != nullptr) {
        m_presentation->RefreshSelection();
    }
}

void CLevel::RefreshAttackMarkers()
{
    if (m_presentation != nullptr) {
        m_presentation->RefreshAttackMarkers();
    }
}

void CLevel::RefreshSkillTargetMarkers()
{
    if (m_presentation != nullptr) {
        m_presentation->RefreshSkillTargetMarkers();
    }
}

void CLevel::HideSelectionMarker()
{
    if (m_presentation != nullptr) {
        m_presentation->HideSelectionMarker();
    }
}

void CLevel::OnStackMoved(IWorldUnit* stack)
{
    if (m_presentation == nullptr) {
        return;
    }
    const CViewObject* view = FindView(stack);
    // Nothing here moves the selection. The refresh runs only if the selected tile already is the
    // stack's present tile, so whoever moves the stack has to update the selection first. The
    // arrows are hidden for any stack, selected or not.
    if (m_viewingPlayer != nullptr && stack->GetOwner() == m_viewingPlayer && m_selectedTile != nullptr &&
        stack->GetTile() == m_selectedTile) {
        RefreshSelection();
        RefreshAttackMarkers();
        RefreshSkillTargetMarkers();
        if (CGameWorld* world = CGameWorld::GetInstance()) {
            world->GetUi().OnUnitSelected(stack->GetStack());
        }
        if (view != nullptr) {
            const CVector3& at = view->GetLocalTransform()->translation;
            m_presentation->MoveSelectionMarker(at.x, at.y, at.z + 0.7f);
        }
    }
    m_presentation->HideArrows();
}

// The list is not searched first, so the stack must not be listed already: Unlist removes one
// entry, and a second would outlive the stack.
void CLevel::RegisterUnit(IWorldUnit* stack, std::unique_ptr<CViewObject> view)
{
    m_units.push_back(stack);
    if (view != nullptr) {
        AddView(view.release(), stack, true);
    }
}

void CLevel::UnregisterUnit(IWorldUnit* stack)
{
    Unlist(stack);
    // The view stays (a wreck, a running explosion) but no longer names the
    // stack, whose address a new stack may take.
    for (SViewOwner& owner : m_viewOwners) {
        if (owner.stack == stack) {
            owner.stack = nullptr;
        }
    }
    // Compares tiles, so the stack must still be on its tile when it is unregistered; otherwise
    // the selection stays. It is cleared before the refreshes so that they find no selected tile.
    if (m_selectedTile != nullptr && stack->GetTile() == m_selectedTile) {
        ClearSelection();
        HideSelectionMarker();
        RefreshAttackMarkers();
        RefreshSelection();
    }
}

// Listing and picture come first and the event last, so listeners find the stack already on the
// map. The view is the one kept since RegisterUnit, and it is attached only if it is not under the
// picture yet.
void CLevel::AddUnit(IWorldUnit* stack)
{
    m_units.push_back(stack);
    CViewObject* view = FindView(stack);
    Rendering::CNode* picture = m_presentation != nullptr ? m_presentation->GetPicture() : nullptr;
    if (view != nullptr && picture != nullptr && view->GetParent() != picture) {
        picture->AddChild(view, false);
    }
    PostContainerEvent<SContainerLeaveEvent>(stack);
}

// The reverse of AddUnit: the event goes out while the stack is still listed. The view only leaves
// the picture; its entry stays, so AddUnit can find it again and Update still deletes it when
// finished.
void CLevel::RemoveUnit(IWorldUnit* stack)
{
    if (std::find(m_units.begin(), m_units.end(), stack) == m_units.end()) {
        return;
    }
    PostContainerEvent<SContainerEnterEvent>(stack);
    CViewObject* view = FindView(stack);
    if (view != nullptr && view->GetParent() != nullptr) {
        view->GetParent()->RemoveChild(view);
    }
    Unlist(stack);
}

void CLevel::AddBridge(CBridge* bridge, CGridTile* tile, const Prototypes::CPrototypeBridge* prototype,
                       CViewObject* view)
{
    tile->SetBridge(bridge, prototype);
    if (view != nullptr && m_grid != nullptr) {
        float x = 0.0f;
        float y = 0.0f;
        m_grid->GetTileCenter(tile->GetColumn(), tile->GetRow(), &x, &y);
        // In row 5 the bridge lies at z -4.7, between that row's stacks at -5 and those of row 4
        // at -4.
        view->GetLocalTransform()->SetTranslation({x, y, 0.3f - static_cast<float>(tile->GetRow())});
        AddView(view, nullptr, false);
    }
    m_bridges.emplace_back(bridge, tile);
}

void CLevel::AddView(CViewObject* view, IWorldUnit* stack, bool owned)
{
    m_viewObjects.push_back(view);
    m_viewOwners.push_back({stack, owned});
    Rendering::CNode* picture = m_presentation != nullptr ? m_presentation->GetPicture() : nullptr;
    if (picture != nullptr) {
        picture->AddChild(view, false);
    }
}

// Must not be called with null: bridge views and views whose stack left the game have a null stack
// and would match.
CViewObject* CLevel::FindView(const IWorldUnit* stack) const
{
    for (std::size_t i = 0; i < m_viewOwners.size(); ++i) {
        if (m_viewOwners[i].stack == stack) {
            return m_viewObjects[i];
        }
    }
    return nullptr;
}

// Fills the gap with the last entry in both lists: removing index 1 from A, B, C, D leaves A, D,
// C. The lists are consistent again before the view is destroyed. A view that is not owned is only
// taken out of the picture.
void CLevel::DeleteViewAt(std::size_t index)
{
    CViewObject* view = m_viewObjects[index];
    const bool owned = m_viewOwners[index].owned;
    m_viewObjects[index] = m_viewObjects.back();
    m_viewOwners[index] = m_viewOwners.back();
    m_viewObjects.pop_back();
    m_viewOwners.pop_back();
    if (owned) {
        delete view; // leaves the level picture with its node
    } else if (view->GetParent() != nullptr) {
        view->GetParent()->RemoveChild(view);
    }
}

// Moves the last stack into the gap, so the list order is not kept.
bool CLevel::Unlist(IWorldUnit* stack)
{
    const auto found = std::find(m_units.begin(), m_units.end(), stack);
    if (found == m_units.end()) {
        return false;
    }
    *found = m_units.back();
    m_units.pop_back();
    return true;
}

} // namespace Korvath::Game
