// The switch-units panel's lists: one list of stacks per unit class with a
// current index, stepped with wrap-around. Stacks are borrowed and only
// compared, never read, so the lists work on any stack type.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace Korvath::Game::Gui {

inline constexpr std::array<std::string_view, 5> SwitchClassWords{"tank", "aerial", "artillery", "infantry", "special"};

// The class of a unit type: the first class word it contains, or -1 (the
// anti-air, saboteur and ship types have none).
inline int SwitchClassOf(std::string_view unitType)
{
    for (size_t i = 0; i < SwitchClassWords.size(); ++i) {
        if (unitType.find(SwitchClassWords[i]) != std::string_view::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <class TStack>
class CSwitchUnitLists {
public:
    static constexpr int ClassCount = static_cast<int>(SwitchClassWords.size());

    void Clear()
    {
        for (SList& list : m_lists) {
            list.stacks.clear();
            list.index = 0;
        }
    }

    // Appends a stack while the lists are rebuilt: the indices stay at 0.
    void Append(int cls, TStack* stack)
    {
        if (IsClass(cls) && Find(stack) < 0) {
            m_lists[cls].stacks.push_back(stack);
        }
    }

    // Appends a stack that is not listed yet; a stack listed already is
    // left alone, so no duplicate outlives its removal. When the index was on
    // the last entry it moves on to the new one.
    void Add(int cls, TStack* stack)
    {
        if (!IsClass(cls) || Find(stack) >= 0) {
            return;
        }
        SList& list = m_lists[cls];
        if (!list.stacks.empty() && list.index == list.stacks.size() - 1) {
            ++list.index;
        }
        list.stacks.push_back(stack);
    }

    // Takes the stack out of whichever list holds it; an index past the end
    // moves back to the last entry.
    void Remove(TStack* stack)
    {
        for (SList& list : m_lists) {
            for (size_t i = 0; i < list.stacks.size(); ++i) {
                if (list.stacks[i] == stack) {
                    list.stacks.erase(list.stacks.begin() + static_cast<std::ptrdiff_t>(i));
                    if (!list.stacks.empty() && list.index >= list.stacks.size()) {
                        list.index = list.stacks.size() - 1;
                    }
                    return;
                }
            }
        }
    }

    // The stack's position in its list, -1 when it is not listed.
    int Find(const TStack* stack) const
    {
        for (const SList& list : m_lists) {
            for (size_t i = 0; i < list.stacks.size(); ++i) {
                if (list.stacks[i] == stack) {
                    return static_cast<int>(i);
                }
            }
        }
        return -1;
    }

    void SetIndexTo(const TStack* stack)
    {
        for (SList& list : m_lists) {
            for (size_t i = 0; i < list.stacks.size(); ++i) {
                if (list.stacks[i] == stack) {
                    list.index = i;
                    return;
                }
            }
        }
    }

    // The next (step +1) or previous (step -1) stack of the class, wrapping
    // both ways; null for an empty list.
    TStack* Step(int cls, int step)
    {
        if (!IsClass(cls) || m_lists[cls].stacks.empty()) {
            return nullptr;
        }
        SList& list = m_lists[cls];
        const size_t n = list.stacks.size();
        // Unsigned on purpose: back from 0 wraps past n like forward past n-1.
        size_t index = list.index + static_cast<size_t>(static_cast<std::ptrdiff_t>(step));
        if (index >= n) {
            index = step < 0 ? n - 1 : 0;
        }
        list.index = index;
        return list.stacks[index];
    }

    size_t Size(int cls) const { return IsClass(cls) ? m_lists[cls].stacks.size() : 0; }
    size_t Index(int cls) const { return IsClass(cls) ? m_lists[cls].index : 0; }

private:
    struct SList {
        std::vector<TStack*> stacks;
        size_t index = 0;
    };

    static bool IsClass(int cls) { return cls >= 0 && cls < ClassCount; }

    std::array<SList, SwitchClassWords.size()> m_lists;
};

} // namespace Korvath::Game::Gui
