#include "engine/rendering/quads/SpritePasses.h"

#include "engine/rendering/effects/CBaseEffect.h"
#include "engine/rendering/effects/CEffectParameter.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/resources/CTexture.h"

namespace Rendering {
namespace {

// Opaque texels are drawn with depth writes, the softer ones blended after.
constexpr float SoftEdgeAlpha = 0.7f;
constexpr int AlphaLess = 1;
constexpr int AlphaGreaterOrEqual = 5;

// Blended, keeping the texels whose alpha compares with the split as given.
void SetBlendedSplitAt(CBaseEffect& effect, int alphaFunction)
{
    effect.blend.blendEnabled = true;
    effect.blend.alphaTestEnabled = true;
    effect.blend.alphaFunction = alphaFunction;
    effect.blend.alphaReference = SoftEdgeAlpha;
    effect.overrideBlend = true;
}

} // namespace

CBaseEffect* MakeSpriteEffect(CRenderer* renderer, CTexture* texture)
{
    auto* effect = new CBaseEffect("data/shaders/VertexSprite.cg", "data/shaders/FragmentSprite.cg", renderer);
    if (CEffectParameter* sampler = effect->GetFragmentParameter("texture0")) {
        sampler->SetTexture(texture);
    }
    if (CEffectParameter* offset = effect->GetVertexParameter("TexCoordOffset")) {
        const float zero[2] = {0.0f, 0.0f};
        offset->SetVector2(zero);
    }
    return effect;
}

bool HasAlpha(const CImage* image)
{
    return image != nullptr && image->GetBytesPerPixel() == 4;
}

bool HasSoftEdges(const CImage* image)
{
    // One step of rounding spare; every PNG decodes with an alpha channel,
    // mostly a full one.
    return HasAlpha(image) && static_cast<float>(image->GetSmallestAlpha()) <= SoftEdgeAlpha * 255.0f + 1.0f;
}

void SetOpaqueTexelsPass(CBaseEffect& effect)
{
    SetBlendedSplitAt(effect, AlphaGreaterOrEqual);
}

void SetSoftEdgesPass(CBaseEffect& effect)
{
    SetBlendedSplitAt(effect, AlphaLess);
    effect.depth.writeEnabled = false;
    effect.overrideDepth = true;
}

} // namespace Rendering
