#pragma once
// Intrusive reference counting: RefCounted objects are owned through Ref<T>
// handles and die when the last handle goes. WeakRef<T> observes without
// owning. Counts are not atomic: engine objects live on the main thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

class RefCounted {
public:
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() const { ++m_refCount; }
    /// Drops one count; the object deletes itself at zero.
    void release() const {
        if (--m_refCount == 0) delete this;
    }
    int getReferenceCount() const { return m_refCount; }

protected:
    RefCounted() = default;
    /// For clone(): a copy starts with no handles and no weak observers.
    RefCounted(const RefCounted&) {}
    // Protected so that counted objects cannot live on the stack or in a unique_ptr.
    virtual ~RefCounted();

private:
    template <class T>
    friend class WeakRef;
    /// Shared with weak handles; set to false when the object dies. Made on first use.
    const std::shared_ptr<bool>& aliveFlag() const;

    mutable int m_refCount = 0;
    mutable std::shared_ptr<bool> m_alive;
};

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    /// Takes a (further) share of `p`; a fresh object starts at count 0.
    explicit Ref(T* p) noexcept : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    Ref(const Ref& o) noexcept : m_ptr(o.m_ptr) { if (m_ptr) m_ptr->retain(); }
    Ref(Ref&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) noexcept : m_ptr(o.get()) { if (m_ptr) m_ptr->retain(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : m_ptr(o.detach()) {}
    ~Ref() { if (m_ptr) m_ptr->release(); }

    Ref& operator=(const Ref& o) noexcept { Ref(o).swap(*this); return *this; }
    Ref& operator=(Ref&& o) noexcept { Ref(std::move(o)).swap(*this); return *this; }
    Ref& operator=(std::nullptr_t) noexcept { reset(); return *this; }

    T* get() const noexcept { return m_ptr; }
    T* operator->() const noexcept { return m_ptr; }
    T& operator*() const noexcept { return *m_ptr; }
    explicit operator bool() const noexcept { return m_ptr != nullptr; }

    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(m_ptr, o.m_ptr); }
    /// Gives up the share without releasing it (for move conversions).
    T* detach() noexcept { T* p = m_ptr; m_ptr = nullptr; return p; }

private:
    T* m_ptr = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) noexcept { return a.get() == b.get(); }
template <class T, class U>
bool operator==(const Ref<T>& a, const U* b) noexcept { return a.get() == b; }
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) noexcept { return a.get() == nullptr; }
template <class T, class U>
bool operator<(const Ref<T>& a, const Ref<U>& b) noexcept { return std::less<const void*>()(a.get(), b.get()); }

/// Allocates a T and returns the first handle to it.
template <class T, class... Args>
[[nodiscard]] Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

/// Allocates a T, runs its `init(args...)` and returns it, or null when `init` fails:
/// the body of every `X::create(...)`.
template <class T, class... Args>
[[nodiscard]] Ref<T> createInit(Args&&... args) {
    Ref<T> r(new T());
    if (!r->init(std::forward<Args>(args)...)) return nullptr;
    return r;
}

/// Dynamic cast between handles; null when `r` is not a T.
template <class T, class U>
[[nodiscard]] Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

/// Observes a RefCounted object without keeping it alive.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    explicit WeakRef(T* p) : m_ptr(p), m_alive(p ? p->aliveFlag() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    WeakRef(const Ref<U>& r) : WeakRef(static_cast<T*>(r.get())) {}

    /// True while the object lives.
    bool isValid() const { return m_alive && *m_alive; }
    /// A strong handle, or null when the object is gone.
    Ref<T> lock() const { return isValid() ? Ref<T>(m_ptr) : Ref<T>(); }
    /// The raw pointer, or null when the object is gone.
    T* get() const { return isValid() ? m_ptr : nullptr; }
    void reset() { m_ptr = nullptr; m_alive.reset(); }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<bool> m_alive;
};

}  // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    std::size_t operator()(const eng::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
