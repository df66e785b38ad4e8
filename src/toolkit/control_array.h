// A control array: like controls addressed by index, one handler per event serving all of them.
#pragma once

#include <array>
#include <cstddef>

namespace korvanta {

template <class C, std::size_t N>
class ControlArray {
public:
    static constexpr int count = int(N);

    C& operator[](int index) { return m_items[std::size_t(index)]; }
    const C& operator[](int index) const { return m_items[std::size_t(index)]; }
    // Checked access for indices computed from what the user typed: an index outside
    // 0..count-1 throws std::out_of_range.
    C& at(int index) { return m_items.at(std::size_t(index)); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }

    // Calls wire(index, control) for every element: the place to give each element the shared
    // handler together with its index.
    template <class F>
    void each(F wire)
    {
        for (int i = 0; i < count; ++i)
            wire(i, m_items[std::size_t(i)]);
    }

private:
    std::array<C, N> m_items;
};

}  // namespace korvanta
