/*
 * Keeps three things in step while units are bought: the count per row, the credits spent and the
 * projected stacks of the container. Add and Remove change them together, while ResetCounts,
 * SetLoadedSlots and ProjectBought each touch only a part, so their caller has to bring the rest
 * into line. Stacks are matched to rows by prototype name.
 */
#include "app/CBuyList.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Korvath::Game::Gui {

bool CBuyList::IsAmericanTexture(const std::string& texture)
{
    std::string upper(texture);
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("/USA/") != std::string::npos;
}

void CBuyList::Clear()
{
    m_rows.clear();
    m_spent = 0;
}

void CBuyList::ResetCounts()
{
    for (SBuyRow& row : m_rows) {
        row.count = 0;
    }
}

void CBuyList::SetLoadedSlots(std::vector<SContainerSlot> slots)
{
    m_slots = std::move(slots);
}

void CBuyList::ProjectBought(std::vector<SContainerSlot> loaded)
{
    m_slots = std::move(loaded);
    for (const SBuyRow& row : m_rows) {
        for (int i = 0; i < row.count; ++i) {
            // Room was checked when each unit was added.
            static_cast<void>(PlaceOne(row, std::numeric_limits<std::size_t>::max()));
        }
    }
}

bool CBuyList::PlaceOne(const SBuyRow& row, std::size_t slotCapacity)
{
    const auto open = std::find_if(m_slots.begin(), m_slots.end(), [&](const SContainerSlot& slot) {
        // Loaded stacks are topped up too, so buying may need no new slot even in a full
        // container.
        return slot.prototype == row.name && slot.count < row.maxStackSize;
    });
    if (open != m_slots.end()) {
        ++open->count;
        return true;
    }
    if (m_slots.size() < slotCapacity) {
        m_slots.push_back({row.name, 1, 0});
        return true;
    }
    return false;
}

bool CBuyList::Add(std::size_t index, int credits, std::size_t slotCapacity)
{
    if (index >= m_rows.size()) {
        return false;
    }
    SBuyRow& row = m_rows[index];
    // The credit test must come first, since PlaceOne already changes the slots. Credits 100 with
    // 60 spent still cover a price of 40.
    if (credits < row.price + m_spent || !PlaceOne(row, slotCapacity)) {
        return false;
    }
    ++row.count;
    m_spent += row.price;
    return true;
}

bool CBuyList::Remove(std::size_t index)
{
    if (index >= m_rows.size() || m_rows[index].count <= 0) {
        return false;
    }
    SBuyRow& row = m_rows[index];
    --row.count;
    m_spent -= row.price;
    // SetSpent can change the sum independently of the rows, so it is kept from going below zero.
    if (m_spent < 1) {
        m_spent = 0;
    }
    auto smallest = m_slots.end();
    for (auto slot = m_slots.begin(); slot != m_slots.end(); ++slot) {
        // Only stacks holding bought units qualify, and the smallest goes first to free a slot
        // soonest. Of 5 units with 3 loaded and 2 with none loaded, the second shrinks to 1.
        if (slot->prototype == row.name && slot->loaded < slot->count &&
            (smallest == m_slots.end() || slot->count < smallest->count)) {
            smallest = slot;
        }
    }
    // An emptied slot is overwritten by the last one, so slot order can change.
    if (smallest != m_slots.end() && --smallest->count == 0) {
        *smallest = m_slots.back();
        m_slots.pop_back();
    }
    return true;
}

} // namespace Korvath::Game::Gui
