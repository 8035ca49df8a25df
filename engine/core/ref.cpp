// Weak-handle support for RefCounted.
#include "engine/ref.hpp"

namespace eng {

RefCounted::~RefCounted() {
    if (m_alive) *m_alive = false;
}

const std::shared_ptr<bool>& RefCounted::aliveFlag() const {
    if (!m_alive) m_alive = std::make_shared<bool>(true);
    return m_alive;
}

}  // namespace eng
