#pragma once
// List: the map's small growable array. Storage grows in steps of eight and
// never shrinks. Elements are pointers; with std::unique_ptr elements the list
// owns what it holds (the map's segments, a segment's buttons).
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

template <class P>
class List {
 public:
  List() : m_pItems(std::make_unique<P[]>(8)), m_nCapacity(8) {}

  void add(P p) {
    if (m_nCount >= m_nCapacity) setSize(m_nCapacity + 8);
    m_pItems[m_nCount++] = std::move(p);
  }
  // Grows the storage to n slots; never shrinks it.
  void setSize(int n) {
    if (n <= m_nCapacity) return;
    auto items = std::make_unique<P[]>(static_cast<std::size_t>(n));
    for (int i = 0; i < m_nCount; ++i) items[i] = std::move(m_pItems[i]);
    m_pItems = std::move(items);
    m_nCapacity = n;
  }

  // The element at i as a plain pointer; null outside 0..count-1.
  auto get(int i) const {
    if constexpr (std::is_pointer_v<P>) {
      return (i < 0 || i >= m_nCount) ? P{} : m_pItems[i];
    } else {
      return (i < 0 || i >= m_nCount) ? nullptr : m_pItems[i].get();
    }
  }
  int count() const { return m_nCount; }
  int capacity() const { return m_nCapacity; }

  // The ribbon's two moves: the first element to the end, the last to the front.
  void moveFirstToEnd() {
    for (int i = 0; i + 1 < m_nCount; ++i) std::swap(m_pItems[i], m_pItems[i + 1]);
  }
  void moveLastToFront() {
    for (int i = m_nCount - 1; i > 0; --i) std::swap(m_pItems[i], m_pItems[i - 1]);
  }

  std::unique_ptr<P[]> m_pItems;
  int m_nCapacity;
  int m_nCount = 0;
};
