/*
 * Builds render lists from small node trees and checks that enabled renderables come out in
 * pre-order with fresh world transforms, while a disabled node cuts off its whole subtree. The
 * Quad helper gives each quad its own x offset, so a wrong parent shows in the sums.
 */
#include "engine/rendering/CRenderList.h"
#include "engine/rendering/CRenderer.h"
#include "engine/rendering/quads/CColoredQuad.h"

#include <gtest/gtest.h>

namespace {

using namespace Rendering;

class CRenderListTest : public ::testing::Test {
protected:
    CColoredQuad* Quad(CNode& parent, float x)
    {
        auto* quad = new CColoredQuad(&renderer, 1, 1, {0, 0}, false);
        quad->GetLocalTransform()->SetTranslation({x, 0, 0});
        parent.AddChild(quad, true);
        return quad;
    }

    CRenderer renderer;
};

TEST_F(CRenderListTest, CollectsRenderablesInPreOrderWithTheirWorldTransforms)
{
    CNode root;
    root.GetLocalTransform()->SetTranslation({100, 0, 0});
    CColoredQuad* a = Quad(root, 1);
    CColoredQuad* b = Quad(*a, 2);
    // A bare node takes no place in the list, but the walk must still go through it to reach c.
    auto* plain = new CNode;
    root.AddChild(plain, true);
    CColoredQuad* c = Quad(*plain, 3);
    CColoredQuad* d = Quad(root, 4);

    CRenderList list;
    list.Build(&root);
    ASSERT_EQ(list.GetCount(), 4u);
    const CRenderableBase* expected[4] = {a, b, c, d};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.Get(i), expected[i]) << i;
    }
    // 100 + 1 + 2 by way of a; c also lands on 103, as 100 + 0 + 3.
    EXPECT_FLOAT_EQ(b->GetWorldTransform()->translation.x, 103.0f);
    EXPECT_FLOAT_EQ(c->GetWorldTransform()->translation.x, 103.0f);

    b->UpdateWorldTransform();
    EXPECT_FLOAT_EQ(b->GetWorldTransform()->translation.x, 103.0f);
}

TEST_F(CRenderListTest, ADisabledSubtreeIsLeftOutAndKeepsItsOldTransforms)
{
    CNode root;
    CColoredQuad* a = Quad(root, 1);
    CColoredQuad* child = Quad(*a, 2);
    CTransform sentinel;
    sentinel.SetTranslation({-7, -7, -7});
    // A walk into the disabled parent would overwrite this with 50 + 1 + 2 = 53.
    child->SetWorldTransform(sentinel);
    a->SetEnabled(false);
    root.GetLocalTransform()->SetTranslation({50, 0, 0});

    CRenderList list;
    list.Build(&root);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_FLOAT_EQ(child->GetWorldTransform()->translation.x, -7.0f);
    list.Build(nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
}

} // namespace
