// The passes a sprite picture draws in: RGBA pictures draw their opaque
// texels with depth writes, then their soft edges blended over them without.
// Single sprites and batches of sprites share them, so both look the same.
#pragma once

namespace Rendering {

class CBaseEffect;
class CImage;
class CRenderer;
class CTexture;

// The sprite programs with the texture bound and a zero frame offset.
CBaseEffect* MakeSpriteEffect(CRenderer* renderer, CTexture* texture);
// Null image: no alpha channel.
bool HasAlpha(const CImage* image);
// The soft edges' pass draws nothing when no texel, filtered or not, falls
// below the reference.
bool HasSoftEdges(const CImage* image);
void SetOpaqueTexelsPass(CBaseEffect& effect);
void SetSoftEdgesPass(CBaseEffect& effect);

} // namespace Rendering
