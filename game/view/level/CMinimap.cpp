/*
 * Shows the level scaled down, with a symbol for each city tile and each unit whose view is
 * enabled, all symbols drawn as one batch. Build adds the city symbols; Update then moves the view
 * frame, chooses frames and positions for the symbols and links the shown targets under a second
 * node as well. The symbol quads only hold this state: FillSymbolBatch copies the enabled ones
 * into the batch, so it has to run after every change to them. Two scale factors set in the
 * constructor turn level positions into minimap pixels.
 */
#include "game/view/level/CMinimap.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CQuadBatch.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "game/missions/CCity.h"
#include "game/missions/IQuestMarker.h"
#include "game/prototypes/CPrototypeUnit.h"
#include "game/prototypes/CTypeEnumeration.h"
#include "game/units/CUnitCommander.h"
#include "game/units/IUnitView.h"
#include "game/view/level/LevelGeometry.h"
#include "game/world/CGrid.h"
#include "game/world/CGridTile.h"
#include "game/world/CPlayer.h"
#include "game/world/IWorldUnit.h"
#include "game/world/level/CLevel.h"

namespace Korvath::Game {

namespace {

using Rendering::CTexturedQuad;

const char* const SymbolsPicture = "graphics/gui/Minimap_symbole.png";

// Without an owner the side is -1, for which MinimapFrame picks the unowned frame of the symbol.
int SideOf(const CPlayer* owner)
{
    return owner != nullptr ? owner->GetSide() : -1;
}

} // namespace

CMinimap::CMinimap(CLevel& level, const std::string& picturePath, float levelWidth, float levelHeight, int screenWidth,
                   int screenHeight, Rendering::CRenderer* renderer)
    : m_level(level)
    , m_renderer(renderer)
    , m_picture(new CTexturedQuad(picturePath, renderer, {0.0f, 0.0f}, CTexturedQuad::SGrid{1, 1}, false, true))
    , m_buildingType(Prototypes::GetUnitTypeId("building"))
{
    // Without a level size both scales stay 0, which avoids the division and makes IsUsable false.
    // As an example, a picture 200 wide for a level 4000 wide gives 0.05, and a screen 1000 wide
    // then gets a view frame 50 wide.
    if (levelWidth > 0.0f && levelHeight > 0.0f) {
        m_scaleX = m_picture->GetWidth() / levelWidth;
        m_scaleY = m_picture->GetHeight() / levelHeight;
    }
    m_viewFrame = std::make_unique<Rendering::CColoredQuad>(renderer, m_scaleX * static_cast<float>(screenWidth),
                                                            m_scaleY * static_cast<float>(screenHeight),
                                                            CVector2{0.0f, 0.0f}, true);
    m_root.AddChild(m_picture, true);
    // All symbols lie in the minimap's plane: one blended pass draws them as
    // their own two passes would.
    m_symbolBatch = std::make_unique<Rendering::CQuadBatch>(renderer, renderer->GetTexture(SymbolsPicture),
                                                            Rendering::CQuadBatch::EPasses::OneBlended);
}

CMinimap::~CMinimap()
{
    // The borrowed links go first, while the symbols owned by the root still exist. The root has
    // to be emptied here too: the view frame and the batch are members declared after it, so they
    // are destroyed before it and would leave it with dangling children.
    m_top.RemoveAllChildren();
    m_root.RemoveAllChildren();
}

float CMinimap::GetPictureWidth() const
{
    return m_picture->GetWidth();
}

float CMinimap::GetPictureHeight() const
{
    return m_picture->GetHeight();
}

bool CMinimap::IsUsable() const
{
    return m_scaleX > 0.0f && m_scaleY > 0.0f;
}

CTexturedQuad* CMinimap::AddSymbol()
{
    auto* symbol = new CTexturedQuad(SymbolsPicture, m_renderer, {0.5f, 0.5f}, CTexturedQuad::SGrid{3, 5}, false, true);
    // Invisible, so that the quad does not draw itself. FillSymbolBatch tests the enabled flag
    // instead, and Update switches that one to show or hide a unit's symbol.
    symbol->SetVisible(false);
    m_root.AddChild(symbol, true);
    return symbol;
}

void CMinimap::FillSymbolBatch()
{
    m_symbolBatch->Clear();
    float model[16];
    const auto add = [&](Rendering::CNode* node) {
        auto* symbol = dynamic_cast<CTexturedQuad*>(node);
        // The level picture is a textured quad in the root as well, but it must not enter the
        // symbols' batch.
        if (symbol != nullptr && symbol != m_picture && symbol->IsEnabled()) {
            symbol->GetLocalTransform()->GetMatrix(model);
            m_symbolBatch->Add(*symbol, model, symbol->GetFrameOffset());
        }
    };
    // The root's order, then the shown targets again on top.
    for (unsigned i = 0; i < m_root.GetChildCount(); ++i) {
        add(m_root.GetChild(i));
    }
    for (unsigned i = 0; i < m_top.GetChildCount(); ++i) {
        add(m_top.GetChild(i));
    }
    // Linked anew, so that the batch comes after symbols added since the last call. It is added
    // unowned because the unique_ptr deletes it.
    m_root.RemoveChild(m_symbolBatch.get());
    m_root.AddChild(m_symbolBatch.get(), false);
}

void CMinimap::Build()
{
    const CGrid* grid = m_level.GetGrid();
    for (int column = 0; column < grid->GetColumns(); ++column) {
        for (int row = 0; row < grid->GetRows(); ++row) {
            CCity* city = grid->GetTile(column, row)->GetCity();
            // The walk goes over tiles, so a city is met once for each tile that refers to it, and
            // a tile without a city adds nothing.
            if (city == nullptr) {
                continue;
            }
            // A city of three tiles gets three symbols at its first tile.
            const CGridTile* first = !city->GetTiles().empty() ? city->GetTiles().front().tile : nullptr;
            // A city with an empty tile list keeps its symbol at the picture's origin.
            float x = 0.0f;
            float y = 0.0f;
            if (first != nullptr) {
                grid->GetTileCenter(first->GetColumn(), first->GetRow(), &x, &y);
            }
            CTexturedQuad* symbol = AddSymbol();
            symbol->GetLocalTransform()->SetTranslation({m_scaleX * x, m_scaleY * y, 0.0f});
            // The unowned frame, 5, holds until the first Update reads the owner.
            symbol->SetFrame(MinimapFrame(EMinimapSymbol::City, -1));
            // Both lists grow at the front together, so that index j in Update names a city and
            // its own symbol.
            m_cities.insert(m_cities.begin(), city);
            m_citySymbols.insert(m_citySymbols.begin(), symbol);
        }
    }
    FillSymbolBatch();
}

void CMinimap::Update(const int* viewOrigin, bool showMissionTargets)
{
    // A view origin of (100, 200) at scales of 0.05 puts the frame at (5, 10) on the minimap.
    m_viewFrame->GetLocalTransform()->SetTranslation(
        {m_scaleX * static_cast<float>(viewOrigin[0]), m_scaleY * static_cast<float>(viewOrigin[1]), 0.0f});
    // Both nodes are taken out now and added again at the end, so that unit symbols created in
    // between do not come after them.
    m_root.RemoveChild(m_viewFrame.get());
    m_root.RemoveChild(&m_top);
    // The shown targets stay in the root too; the top node only borrows
    // them. Forgotten there, they are linked to the root again, whose place
    // on the screen they follow.
    m_borrowed.clear();
    // Copied out first, because RemoveAllChildren empties the list that the relinking loop below
    // needs.
    for (unsigned i = 0; i < m_top.GetChildCount(); ++i) {
        m_borrowed.push_back(m_top.GetChild(i));
    }
    m_top.RemoveAllChildren();
    for (Rendering::CNode* symbol : m_borrowed) {
        m_root.RemoveChild(symbol);
        m_root.AddChild(symbol, true);
    }
    const std::vector<IWorldUnit*>& units = m_level.GetUnits();
    // The pool grows but does not shrink. With five symbols and three units the last two stay
    // disabled by the next loop, and the batch leaves them out.
    while (m_unitSymbols.size() < units.size()) {
        m_unitSymbols.push_back(AddSymbol());
    }
    for (CTexturedQuad* symbol : m_unitSymbols) {
        symbol->SetEnabled(false);
    }
    for (std::size_t j = 0; j < m_cities.size(); ++j) {
        const IQuestMarker* marker = m_cities[j]->GetQuestMarker();
        const int side = SideOf(m_cities[j]->GetOwner());
        // The frame is set anew on each call in both branches, so a city that stops being a target
        // returns to its city frame with the current owner's side.
        if (showMissionTargets && marker != nullptr && marker->IsVisible()) {
            m_citySymbols[j]->SetFrame(MinimapFrame(EMinimapSymbol::Target, side));
            m_top.AddChild(m_citySymbols[j], false);
        } else {
            m_citySymbols[j]->SetFrame(MinimapFrame(EMinimapSymbol::City, side));
        }
    }
    for (std::size_t j = 0; j < units.size(); ++j) {
        CUnitCommander* stack = units[j]->GetStack();
        const IUnitView* view = stack->GetView();
        // A unit without an enabled view keeps its symbol disabled. The index j still advances, so
        // symbols and units stay paired.
        if (view == nullptr || !view->IsEnabled()) {
            continue;
        }
        CTexturedQuad* symbol = m_unitSymbols[j];
        symbol->SetEnabled(true);
        const CVector3& at = view->GetLocalTransform()->translation;
        symbol->GetLocalTransform()->SetTranslation({m_scaleX * at.x, m_scaleY * at.y, 0.0f});
        const int side = SideOf(stack->GetOwner());
        // Being a shown target comes before the unit type, so a building that is a target takes
        // the target frame.
        if (showMissionTargets && view->IsQuestTargetShown()) {
            symbol->SetFrame(MinimapFrame(EMinimapSymbol::Target, side));
            m_top.AddChild(symbol, false);
        } else if (stack->GetPrototype()->GetUnitType() == m_buildingType) {
            symbol->SetFrame(MinimapFrame(EMinimapSymbol::Building, side));
        } else {
            symbol->SetFrame(MinimapFrame(EMinimapSymbol::Unit, side));
        }
    }
    // The batch reads the top node's children, so it is filled only after both loops. The view
    // frame is linked last, to lie over the symbols.
    m_root.AddChild(&m_top, false);
    FillSymbolBatch();
    m_root.AddChild(m_viewFrame.get(), false);
}

// The reverse of the scaling in Update: a minimap point is turned into the level position that
// centres the frame there.
void CMinimap::GetViewOriginAt(int x, int y, int* originX, int* originY) const
{
    ViewOriginAt(x, y, m_viewFrame->GetWidth(), m_viewFrame->GetHeight(), m_scaleX, m_scaleY, originX, originY);
}

} // namespace Korvath::Game
