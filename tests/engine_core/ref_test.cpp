/*
 * Checks the counted handles: who keeps an object alive, when it is deleted and what weak handles
 * see afterwards. The conversion rules are checked at compile time, the counts at run time with a
 * type that reports its own destruction.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <unordered_set>

#include "engine/node.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"

namespace eng {
namespace {

// Adds one to the caller's counter when destroyed, so a test can tell the exact point of deletion;
// the counter must outlive the object.
struct Counted : RefCounted {
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};

// Counted objects can live only behind handles.
static_assert(!std::is_destructible_v<Node>);
static_assert(!std::is_destructible_v<Sprite>);
static_assert(!std::is_copy_constructible_v<Node>);
static_assert(std::is_convertible_v<Ref<Sprite>, Ref<Node>>);
static_assert(!std::is_convertible_v<Ref<Node>, Ref<Sprite>>);
// A handle can be tested in a condition but does not silently turn into a bool.
static_assert(!std::is_convertible_v<Ref<Node>, bool>);

TEST(Ref, LastHandleDeletesAndWeakHandlesSeeIt) {
    int deaths = 0;
    WeakRef<Counted> weak;
    {
        Ref<Counted> a = makeRef<Counted>(&deaths);
        Ref<Counted> b = a;
        weak = WeakRef<Counted>(a.get());
        // Only a and b count; the weak handle adds nothing.
        EXPECT_EQ(a->getReferenceCount(), 2);
        a.reset();
        EXPECT_EQ(deaths, 0);
        EXPECT_TRUE(weak.isValid());
        EXPECT_EQ(weak.lock(), b);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(weak.isValid());
    EXPECT_FALSE(weak.lock());
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Ref, RawPointerRewrapsShareTheSameCount) {
    int deaths = 0;
    Ref<Counted> a = makeRef<Counted>(&deaths);
    // The count lives in the object, so a handle made from a raw pointer joins it instead of
    // starting a second one.
    Ref<Counted> again(a.get());
    EXPECT_EQ(a->getReferenceCount(), 2);
    Ref<Counted> moved = std::move(again);
    EXPECT_FALSE(again);
    EXPECT_EQ(a->getReferenceCount(), 2);
    moved = nullptr;
    Ref<Counted>& same = a;
    a = same;  // self-assignment keeps it
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(deaths, 0);
}

TEST(Ref, CastAndHash) {
    Ref<Node> n = Sprite::create();
    ASSERT_TRUE(n);
    EXPECT_TRUE(refCast<Sprite>(n));
    EXPECT_FALSE(refCast<Sprite>(Node::create()));
    // Equal handles hash alike, so the same node goes in once.
    std::unordered_set<Ref<Node>> set{n, n};
    EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace eng
