// The buy menu's reckoning: the buyable unit types of the place (buy rows),
// the credits spent and the projected contents of the place's container, one
// slot per stack it will hold. Pure; the mediator shows it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Korvath::Game::Gui {

struct SBuyRow {
    std::string name; // unit prototype name
    int count = 0;    // units added in the open menu
    int price = 0;
    int maxStackSize = 1;
};

struct SContainerSlot {
    std::string prototype; // unit prototype name
    int count = 0;         // units in the stack, bought ones included
    int loaded = 0;        // units already in the container (0 for a new stack)
};

class CBuyList {
public:
    // The American unit types are the ones whose sprite sheet lies in a
    // "usa" folder, in any case.
    static bool IsAmericanTexture(const std::string& texture);

    void Clear();
    void AddRow(SBuyRow row) { m_rows.push_back(std::move(row)); }
    void ResetCounts();
    // The stacks the container holds now, before any purchase.
    void SetLoadedSlots(std::vector<SContainerSlot> slots);
    // The loaded stacks again, then every bought unit placed as a purchase
    // would place it.
    void ProjectBought(std::vector<SContainerSlot> loaded);

    // Left click: one more unit when the credits cover it and the container
    // has room; right click: one less. Rows that do not exist (a stale
    // button) change nothing. True when something changed.
    bool Add(std::size_t row, int credits, std::size_t slotCapacity);
    bool Remove(std::size_t row);

    const std::vector<SBuyRow>& GetRows() const { return m_rows; }
    const std::vector<SContainerSlot>& GetSlots() const { return m_slots; }
    int GetSpent() const { return m_spent; }
    void SetSpent(int spent) { m_spent = spent; }

private:
    // Tops up the first slot of the type below its stack size, else opens a
    // slot when there is room; false when the container is full.
    bool PlaceOne(const SBuyRow& row, std::size_t slotCapacity);

    std::vector<SBuyRow> m_rows; // in prototype file order
    std::vector<SContainerSlot> m_slots;
    int m_spent = 0;
};

} // namespace Korvath::Game::Gui
