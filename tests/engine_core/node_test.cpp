/*
 * Checks the node tree on a live director: child order and lookup, enter and exit notices, what
 * removal does to actions and timers, coordinate conversion, and the cascade of opacity and
 * colour. The tests use the fixture's running scene, so adding a node to it makes the node enter
 * at once, and stepping the director moves its actions on. Probe nodes write their notices to a
 * log owned by the test. Trees that are never added to the scene serve where only structure or
 * geometry matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/layer.hpp"
#include "engine/sprite.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

using test::EngineFixture;

class NodeTest : public EngineFixture {};

// Records enter/exit notifications of named nodes.
class Probe : public Node {
public:
    // The log is only borrowed: it must outlive the probe, which may still write to it when it
    // leaves the scene.
    static Ref<Probe> create(std::vector<std::string>* log, std::string tag) {
        Ref<Probe> p(new Probe());
        p->m_log = log;
        p->setName(std::move(tag));
        return p;
    }
    // The base calls enter children after the node itself and exit them before it.
    void onEnter() override {
        // Logged before the base call, which enters the children, so a parent's line comes before
        // those of its children.
        m_log->push_back("enter " + getName());
        // A node with a parent may enter only once that parent already counts as running.
        EXPECT_TRUE(!getParent() || getParent()->isRunning());
        Node::onEnter();
    }
    void onExit() override {
        // The base call goes first here, since it exits the children: their lines must come before
        // this node's own.
        Node::onExit();
        m_log->push_back("exit " + getName());
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(NodeTest, DrawingOrderIsZThenInsertion) {
    Ref<Node> parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    std::vector<Node*> order;
    for (auto& n : parent->getChildren()) order.push_back(n.get());
    // By z this is -1, 0, 1, 1; a comes before c because it was added first.
    EXPECT_EQ(order, (std::vector<Node*>{b.get(), d.get(), a.get(), c.get()}));
    a->setLocalZOrder(1);  // re-set: goes after c, its equal
    EXPECT_EQ(parent->getChildren().back().get(), a.get());
}

TEST_F(NodeTest, LookupByTagAndNameAndReparenting) {
    Ref<Node> p1 = Node::create(), p2 = Node::create();
    Ref<Node> child = Node::create();
    p1->addChild(child, 0, 7);
    child->setName("kid");
    EXPECT_EQ(p1->getChildByTag(7), child.get());
    EXPECT_EQ(p1->getChildByName("kid"), child.get());
    EXPECT_EQ(p1->getChildByTag(8), nullptr);
    p2->addChild(child);  // moves, keeps its tag
    EXPECT_EQ(p1->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), p2.get());
    EXPECT_EQ(child->getTag(), 7);
    // Ill-formed adds are ignored.
    child->addChild(p2);
    child->addChild(child);
    p2->addChild(nullptr);
    // child already sits under p2, so taking p2 as its own child would have closed a loop.
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(p2->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> log;
    auto parent = Probe::create(&log, "parent");
    parent->addChild(Probe::create(&log, "child"));
    // The parent is not running yet, so gaining a child notifies nobody.
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit parent"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsEverythingBelow) {
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    child->schedule([&](float) { ++calls; }, "tick");
    step(2);
    // Both calls come from the timer, one per step; the 0.5 s delay is still far from its end.
    EXPECT_EQ(calls, 2);
    parent->removeFromParent(true);
    scene->addChild(parent);  // back in, but cleaned up
    // A full second, long enough for the delay to run out and for 60 more ticks had either
    // survived the clean-up.
    step(60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(30);
    n->removeFromParent(false);
    // This half second passes while the node is out of the scene and must not count towards the
    // move: x stays at 30 of 60.
    step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30.0f);
    scene->addChild(n);
    step(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60.0f);
}

TEST_F(NodeTest, DestroyedNodeNeverCallsBack) {
    int calls = 0;
    WeakRef<Node> weak;
    {
        Ref<Node> n = Node::create();
        weak = WeakRef<Node>(n.get());
        scene->addChild(n);
        n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
        n->schedule([&](float) { ++calls; }, 0.05f, "t");
        // The scene gives up its handle here, which leaves n as the last one; the node dies at the
        // closing brace.
        n->removeFromParent(false);  // no clean-up; dying must still drop its callbacks
    }
    EXPECT_FALSE(weak.isValid());
    // Half a second, well past both the 0.05 s timer and the 0.1 s delay.
    step(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeTest, TransformsAndConversions) {
    Ref<Node> parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Ref<Node> n = Node::create();
    n->setContentSize(Size(10, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 10);
    parent->addChild(n);

    // The box is in the parent's space, so the parent's scale of 2 has no part in it. The anchor
    // lies (5, 10) inside the node and sits at (10, 10), which puts the lower left corner at (5,
    // 0).
    Rect box = n->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 5.0f);
    EXPECT_FLOAT_EQ(box.getMinY(), 0.0f);
    EXPECT_FLOAT_EQ(box.size.width, 10.0f);

    Vec2 world = n->convertToWorldSpace(Vec2(5, 10));  // the anchor point
    // The anchor point is at (10, 10) in the parent, doubled by its scale and moved by its
    // position: 100 + 2 * 10 = 120 and 200 + 2 * 10 = 220.
    EXPECT_FLOAT_EQ(world.x, 120.0f);
    EXPECT_FLOAT_EQ(world.y, 220.0f);
    Vec2 back = n->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5.0f, 1e-4);
    EXPECT_NEAR(back.y, 10.0f, 1e-4);
    EXPECT_NEAR(n->convertToNodeSpaceAR(world).x, 0.0f, 1e-4);

    // Clockwise: the node's +x axis points down after 90°.
    n->setRotation(90.0f);
    // Subtracting the converted origin leaves a pure direction. Its length is 2 because the
    // parent's scale still applies.
    Vec2 right = n->convertToWorldSpaceAR(Vec2(1, 0)) - n->convertToWorldSpaceAR(Vec2(0, 0));
    EXPECT_NEAR(right.x, 0.0f, 1e-4);
    EXPECT_NEAR(right.y, -2.0f, 1e-4);
    box = n->getBoundingBox();
    // A quarter turn swaps the sides: 10 by 20 becomes 20 by 10.
    EXPECT_NEAR(box.size.width, 20.0f, 1e-4);
    EXPECT_NEAR(box.size.height, 10.0f, 1e-4);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Ref<Node> parent = Node::create();
    Ref<Node> child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 * 128 / 255 is about 64.25, hence 64. Switching the cascade on must also reach a child
    // that was added and set earlier.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, SceneAndLayersCoverTheDesignArea) {
    EXPECT_EQ(scene->getContentSize(), Size(648, 1151));
    Ref<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(648, 1151));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace eng
