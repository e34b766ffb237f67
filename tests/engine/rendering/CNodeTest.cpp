/*
 * Exercises the scene tree: adding and removing children, who deletes whom, and how a world
 * transform is composed from the local ones. AddChild's second argument decides ownership; nodes
 * on the stack are therefore added with false.
 */
#include "engine/rendering/CNode.h"

#include <gtest/gtest.h>

namespace {

using Rendering::CNode;

// Counts destructor calls in an outside integer, which has to outlive the node.
class CCountedNode : public CNode {
public:
    explicit CCountedNode(int* deletions)
        : m_deletions(deletions)
    {}
    ~CCountedNode() override { ++*m_deletions; }

private:
    int* m_deletions;
};

TEST(CNodeTest, RemovingAChildMovesTheLastIntoItsPlace)
{
    CNode parent;
    CNode a, b, c;
    EXPECT_EQ(parent.AddChild(&a, false), 0);
    EXPECT_EQ(parent.AddChild(&b, false), 1);
    EXPECT_EQ(parent.AddChild(&c, false), 2);
    EXPECT_EQ(a.GetParent(), &parent);

    // The last child fills the gap, so a, b, c becomes c, b. Order is not kept, and an index
    // returned by AddChild can go stale after a removal.
    parent.RemoveChild(&a);
    ASSERT_EQ(parent.GetChildCount(), 2u);
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(parent.GetChild(1), &b);
    EXPECT_EQ(a.GetParent(), nullptr);

    parent.RemoveChild(&a); // absent: nothing happens
    EXPECT_EQ(parent.GetChildCount(), 2u);
    parent.RemoveAllChildren();
}

TEST(CNodeTest, DeletingAParentDeletesOnlyOwnedChildren)
{
    int deletions = 0;
    // Declared after the counter, so its own destructor still finds the counter alive at the end
    // of the test.
    CCountedNode borrowed(&deletions);
    auto* parent = new CNode;
    auto* owned = new CCountedNode(&deletions);
    owned->AddChild(new CCountedNode(&deletions), true);
    parent->AddChild(owned, true);
    parent->AddChild(&borrowed, false);

    delete parent;
    // The owned child and its own owned child; the borrowed one is only detached.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(borrowed.GetParent(), nullptr);
}

TEST(CNodeTest, ADeletedChildLeavesItsParent)
{
    CNode parent;
    CNode sibling;
    auto* child = new CNode;
    parent.AddChild(child, false);
    parent.AddChild(&sibling, false);
    delete child;
    ASSERT_EQ(parent.GetChildCount(), 1u);
    EXPECT_EQ(parent.GetChild(0), &sibling);
    parent.RemoveAllChildren();
}

TEST(CNodeTest, SecondParentKeepsTheChildWhenTheFirstLetsGo)
{
    CNode first, second, child;
    first.AddChild(&child, false);
    second.AddChild(&child, false);
    EXPECT_EQ(child.GetParent(), &second);
    first.RemoveChild(&child);
    // Removing a child clears its parent pointer only if that pointer still names the node letting
    // go.
    EXPECT_EQ(child.GetParent(), &second);
    EXPECT_EQ(first.GetChildCount(), 0u);
    second.RemoveAllChildren();
}

TEST(CNodeTest, UpdateWorldTransformComposesTheChainAndLeavesAncestorsAlone)
{
    CNode root, middle, leaf;
    root.AddChild(&middle, false);
    middle.AddChild(&leaf, false);
    root.GetLocalTransform()->SetTranslation({10, 0, 0});
    root.GetLocalTransform()->SetScale(2);
    middle.GetLocalTransform()->SetTranslation({1, 2, 0});
    leaf.GetLocalTransform()->SetTranslation({0, 0, 3});
    CTransform sentinel;
    sentinel.SetTranslation({-99, -99, -99});
    // A deliberately wrong world transform: the leaf must be computed from the local transforms up
    // the chain, so -99 may neither reach it nor be overwritten.
    middle.SetWorldTransform(sentinel);

    leaf.UpdateWorldTransform();
    const CVector3 t = leaf.GetWorldTransform()->translation;
    // Root scales middle's offset before adding its own: 10 + 2 * 1 = 12, 2 * 2 = 4, and the
    // leaf's 2 * 3 = 6.
    EXPECT_FLOAT_EQ(t.x, 12.0f);
    EXPECT_FLOAT_EQ(t.y, 4.0f);
    EXPECT_FLOAT_EQ(t.z, 6.0f);
    EXPECT_FLOAT_EQ(leaf.GetWorldTransform()->scale, 2.0f);
    EXPECT_EQ(middle.GetWorldTransform()->translation.x, -99.0f);
    root.RemoveAllChildren();
    middle.RemoveAllChildren();
}

} // namespace
