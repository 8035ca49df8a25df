#pragma once
// ObjectGrid: the pieces of one kind by key. Board cells 0..120 live in a
// fixed array (constant-time lookup); other keys (fish numbers past the board,
// launcher rockets at negative keys) in a small ordered map.

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "board/board_types.hpp"
#include "engine/ref.hpp"
#include "pieces/candy_block.hpp"

class ObjectGrid {
public:
    CandyBlock* get(int key) const {
        if (key >= 0 && key < CELL_COUNT) return m_cells[key].get();
        auto it = m_extra.find(key);
        return it == m_extra.end() ? nullptr : it->second.get();
    }
    void set(int key, CandyBlock* piece) {
        if (!piece) {
            remove(key);
            return;
        }
        if (key >= 0 && key < CELL_COUNT) {
            if (!m_cells[key]) ++m_count;
            m_cells[key] = eng::Ref<CandyBlock>(piece);
        } else {
            auto [it, added] = m_extra.insert_or_assign(key, eng::Ref<CandyBlock>(piece));
            (void)it;
            if (added) ++m_count;
        }
    }
    // Removes the entry under `key`; returns whether there was one.
    bool remove(int key) {
        if (key >= 0 && key < CELL_COUNT) {
            if (!m_cells[key]) return false;
            m_cells[key] = eng::Ref<CandyBlock>();
            --m_count;
            return true;
        }
        if (m_extra.erase(key) == 0) return false;
        --m_count;
        return true;
    }
    // Removes the entry under `key` only when it holds `piece`.
    bool removeIf(int key, const CandyBlock* piece) {
        if (get(key) != piece || !piece) return false;
        return remove(key);
    }
    // Removes every entry that holds `piece`.
    void removePiece(const CandyBlock* piece) {
        for (int key : keysOf(piece)) remove(key);
    }
    bool contains(const CandyBlock* piece) const { return !keysOf(piece).empty(); }
    std::vector<int> keysOf(const CandyBlock* piece) const {
        std::vector<int> keys;
        if (!piece) return keys;
        for (auto& [k, v] : m_extra)
            if (v.get() == piece && k < 0) keys.push_back(k);
        for (int i = 0; i < CELL_COUNT; ++i)
            if (m_cells[i].get() == piece) keys.push_back(i);
        for (auto& [k, v] : m_extra)
            if (v.get() == piece && k >= 0) keys.push_back(k);
        return keys;
    }
    void clear() {
        for (auto& c : m_cells) c = eng::Ref<CandyBlock>();
        m_extra.clear();
        m_count = 0;
    }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    // Whether any piece satisfies `pred`, in key order; the grid must not
    // change meanwhile (use entries() for walks that change it).
    template <class Pred>
    bool any(Pred pred) const {
        for (auto& [k, v] : m_extra)
            if (k < 0 && pred(v.get())) return true;
        for (int i = 0; i < CELL_COUNT; ++i)
            if (m_cells[i] && pred(m_cells[i].get())) return true;
        for (auto& [k, v] : m_extra)
            if (k >= 0 && pred(v.get())) return true;
        return false;
    }

    // Snapshot of all entries in key order, safe to walk while the grid changes.
    std::vector<std::pair<int, eng::Ref<CandyBlock>>> entries() const {
        std::vector<std::pair<int, eng::Ref<CandyBlock>>> out;
        out.reserve(m_count);
        for (auto& [k, v] : m_extra)
            if (k < 0) out.emplace_back(k, v);
        for (int i = 0; i < CELL_COUNT; ++i)
            if (m_cells[i]) out.emplace_back(i, m_cells[i]);
        for (auto& [k, v] : m_extra)
            if (k >= 0) out.emplace_back(k, v);
        return out;
    }

private:
    std::array<eng::Ref<CandyBlock>, CELL_COUNT> m_cells{};
    std::map<int, eng::Ref<CandyBlock>> m_extra;
    int m_count = 0;
};
