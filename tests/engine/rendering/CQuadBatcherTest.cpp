#include "engine/rendering/CQuadBatcher.h"

#include "engine/rendering/quads/CColoredQuad.h"
#include "engine/rendering/quads/CQuadBatch.h"
#include "engine/rendering/quads/CTexturedQuad.h"
#include "tests/support/render/GlFixture.h"

#include <cstdlib>
#include <tuple>

namespace {

using namespace Rendering;

const char* const Symbols = "graphics/gui/Minimap_symbole.png"; // 3 x 5 frames with soft edges
const char* const Strip = "graphics/units/StackSize_Strip.png"; // 10 x 1 frames
const CColor Red(1.0f, 0.0f, 0.0f, 1.0f);
const CColor Green(0.0f, 1.0f, 0.0f, 0.5f);

// Pixels with a channel off by more than the screenshot tests allow: a
// nearly opaque texel over a soft edge blends in a few levels differently
// once the opaque texels of the batch come first.
int CountDifferent(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    int different = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c])) > 8) {
                ++different;
                break;
            }
        }
    }
    return different;
}

class CQuadBatcherTest : public Support::GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        UsePixelCamera(true);
    }

    CTexturedQuad* Sprite(CNode& parent, const char* file, unsigned columns, unsigned rows, int frame, CVector3 at)
    {
        auto* sprite =
            new CTexturedQuad(file, m_renderer.get(), {0.5f, 0.5f}, CTexturedQuad::SGrid{columns, rows}, false, true);
        sprite->SetFrame(frame);
        sprite->GetLocalTransform()->SetTranslation(at);
        parent.AddChild(sprite, true);
        return sprite;
    }
    CColoredQuad* Rectangle(CNode& parent, const CColor& colour, CVector3 at, bool outline = false)
    {
        auto* rectangle = new CColoredQuad(m_renderer.get(), 30.0f, 12.0f, {0.0f, 0.0f}, outline);
        rectangle->SetColor(colour);
        rectangle->GetLocalTransform()->SetTranslation(at);
        parent.AddChild(rectangle, true);
        return rectangle;
    }

    // The frame drawn one draw per quad, as the renderer draws a list.
    std::vector<std::uint8_t> DrawSingly(CNode& root, unsigned* draws)
    {
        m_renderer->ResetDrawCount();
        DrawScene(&root);
        *draws = m_renderer->GetDrawCount();
        return ReadPixels();
    }
    std::vector<std::uint8_t> DrawBatched(CNode& root, CQuadBatcher& batcher, unsigned* draws)
    {
        m_renderer->ResetDrawCount();
        m_renderer->ApplyCamera();
        m_renderer->Clear();
        batcher.Draw(*m_renderer, &root);
        *draws = m_renderer->GetDrawCount();
        return ReadPixels();
    }
    // The batched frame is the single draws' frame, in the given draws.
    void ExpectSameFrame(CNode& root, unsigned batchedDraws)
    {
        unsigned singleDraws = 0;
        const std::vector<std::uint8_t> single = DrawSingly(root, &singleDraws);
        CQuadBatcher batcher(m_renderer.get());
        unsigned draws = 0;
        EXPECT_EQ(CountDifferent(single, DrawBatched(root, batcher, &draws)), 0);
        EXPECT_EQ(draws, batchedDraws);
        EXPECT_EQ(CountDifferent(single, DrawBatched(root, batcher, &draws)), 0) << "emptied after each frame";
        EXPECT_LT(draws, singleDraws);
    }
    unsigned Passes(const char* file)
    {
        const CTexturedQuad sprite(file, m_renderer.get(), {}, CTexturedQuad::SGrid{}, false, true);
        return static_cast<unsigned>(sprite.GetEffectCount());
    }
};

TEST_F(CQuadBatcherTest, RunsBetweenOtherDrawablesLookAsSingleDrawsInFewerDraws)
{
    CNode root;
    // Back to front, as the map's rows are; the soft edges overlap.
    CTexturedQuad* farSymbol = Sprite(root, Symbols, 3, 5, 3, {40.0f, 40.0f, 0.0f});
    Sprite(root, Strip, 10, 1, 2, {64.0f, 44.0f, 0.0f});
    Rectangle(root, Red, {10.0f, 10.0f, 0.0f});
    Sprite(root, Symbols, 3, 5, 7, {46.0f, 44.0f, 2.0f});
    Rectangle(root, Green, {20.0f, 14.0f, 2.0f});
    Rectangle(root, Red, {70.0f, 90.0f, 0.0f});
    // An outline draws itself: the quads around it keep their side of it,
    // in the same plane where the later one wins.
    Rectangle(root, Green, {30.0f, 35.0f, 2.0f}, true);
    auto* scaled = new CNode();
    scaled->GetLocalTransform()->SetTranslation({120.0f, 60.0f, 2.0f});
    scaled->GetLocalTransform()->SetScale(2.0f);
    root.AddChild(scaled, true);
    Sprite(*scaled, Symbols, 3, 5, 12, {-45.0f, -10.0f, 0.0f});
    Sprite(root, Symbols, 3, 5, 4, {-500.0f, -500.0f, 0.0f}); // off the screen
    ASSERT_GT(farSymbol->GetWidth(), 0.0f) << "the installation's pictures";

    // The first run: symbols, strip, red, green; the outline; the scaled symbol.
    ExpectSameFrame(root, Passes(Symbols) + Passes(Strip) + 2 + 1 + Passes(Symbols));
}

TEST_F(CQuadBatcherTest, WhatAStackDrawsOverItselfStaysOverWhenAnotherOpenedTheBatchFirst)
{
    CNode root;
    auto* first = new CNode();
    root.AddChild(first, true);
    Sprite(*first, Strip, 10, 1, 1, {84.0f, 36.0f, 0.0f});
    // A picture under that strip with a strip of its own on it, in one
    // plane: the strip's batch is already open, yet must be drawn after the
    // picture, which cannot go ahead of the first strip it overlaps.
    auto* second = new CNode();
    root.AddChild(second, true);
    CTexturedQuad* picture = Sprite(*second, Symbols, 3, 5, 6, {90.0f, 40.0f, 0.0f});
    Sprite(*picture, Strip, 10, 1, 3, {4.0f, 2.0f, 0.0f});
    auto* third = new CNode();
    root.AddChild(third, true);
    Sprite(*third, Strip, 10, 1, 5, {150.0f, 30.0f, 0.0f});

    ExpectSameFrame(root, Passes(Strip) + Passes(Symbols) + Passes(Strip));
}

TEST_F(CQuadBatcherTest, AStackOfAnotherPictureGoesAheadOfTheBatchesItDoesNotOverlap)
{
    const char* const sheet = "graphics/units/USA/artillery_usa_pak01.png"; // 6 x 1 frames
    CNode root;
    // Two stacks apart, each a picture with its strip on it: the second's
    // picture is drawn before the first stack's batches, so both strips
    // share one.
    for (const auto& [picture, columns, rows, x] :
         {std::tuple{sheet, 6u, 1u, 60.0f}, std::tuple{Symbols, 3u, 5u, 200.0f}}) {
        auto* stack = new CNode();
        root.AddChild(stack, true);
        CTexturedQuad* body = Sprite(*stack, picture, columns, rows, 1, {x, 60.0f, 0.0f});
        Sprite(*body, Strip, 10, 1, 2, {0.0f, 20.0f, 0.0f});
    }

    ExpectSameFrame(root, Passes(Symbols) + Passes(sheet) + Passes(Strip));
}

TEST_F(CQuadBatcherTest, OneBlendedPassMatchesTheSpritesOwnPassesInOnePlane)
{
    CNode singly;
    CQuadBatch batch(m_renderer.get(), m_renderer->GetTexture(Symbols), CQuadBatch::EPasses::OneBlended);
    float model[16];
    for (int i = 0; i < 12; ++i) {
        CTexturedQuad* symbol = Sprite(singly, Symbols, 3, 5, 3 + i, {30.0f + 7.0f * i, 40.0f + 3.0f * (i % 4), 0.0f});
        symbol->GetLocalTransform()->GetMatrix(model);
        batch.Add(*symbol, model, symbol->GetFrameOffset());
    }
    unsigned singleDraws = 0;
    const std::vector<std::uint8_t> single = DrawSingly(singly, &singleDraws);
    CNode batched;
    batched.AddChild(&batch, false);
    unsigned batchedDraws = 0;
    const std::vector<std::uint8_t> one = DrawSingly(batched, &batchedDraws);

    EXPECT_EQ(CountDifferent(single, one), 0);
    EXPECT_GE(singleDraws, 12u);
    EXPECT_EQ(batchedDraws, 1u);
    batched.RemoveChild(&batch);
}

TEST_F(CQuadBatcherTest, ColoursThatCameAndWentAreNotKeptForever)
{
    CQuadBatcher batcher(m_renderer.get());
    unsigned draws = 0;
    for (int frame = 0; frame < 100; ++frame) {
        CNode root;
        const float v = static_cast<float>(frame) / 100.0f;
        Rectangle(root, CColor(1.0f - v, v, 0.0f, 1.0f), {10.0f, 10.0f, 0.0f});
        DrawBatched(root, batcher, &draws);
        EXPECT_EQ(draws, 1u);
    }
    EXPECT_LE(batcher.GetBatchCount(), 33u);
}

} // namespace
