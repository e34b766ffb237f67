/*
 * Cuts a picture into tile images, wraps each in a textured quad and lays the quads out edge to
 * edge around the pivot. The constructor first copies pixels in picture order, gathering tiles
 * into bands in display order, then walks the bands from top to bottom to place them. Mirroring
 * needs both the tiles' own flips and the reversed order of tiles and bands.
 */
#include "engine/rendering/quads/CBigQuad.h"

#include "engine/rendering/CRenderer.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/quads/CTexturedQuad.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>

namespace Rendering {
namespace {

struct SBand {
    std::deque<CTexturedQuad*> tiles;
    int height = 0;
};

} // namespace

CBigQuad::CBigQuad(const std::string& path, CRenderer* renderer, const CVector2& pivot, int maxTileWidth,
                   int maxTileHeight, bool flipX, bool flipY)
{
    CImage* image = renderer->GetImage(path);
    const int width = image->GetSize(0);
    const int height = image->GetSize(1);
    m_width = static_cast<float>(width);
    m_height = static_cast<float>(height);
    const int bytesPerPixel = image->GetBytesPerPixel();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    // Without pixels the loop below makes no tiles, yet the quad keeps the picture's width and
    // height.
    const std::uint8_t* pixels = image->GetData();
    // A tile side below 1 would keep the loops from advancing.
    maxTileWidth = std::max(1, maxTileWidth);
    maxTileHeight = std::max(1, maxTileHeight);

    std::deque<SBand> bands;
    for (int top = 0; pixels && top < height; top += maxTileHeight) {
        SBand band;
        band.height = std::min(maxTileHeight, height - top);
        for (int left = 0; left < width; left += maxTileWidth) {
            // The last column takes what is left: a width of 1000 with tiles of 512 gives 512 and
            // 488.
            const int tileWidth = std::min(maxTileWidth, width - left);
            const std::size_t tileRow = static_cast<std::size_t>(tileWidth) * static_cast<std::size_t>(bytesPerPixel);
            // Every byte is copied in below.
            auto tilePixels =
                std::make_unique_for_overwrite<std::uint8_t[]>(tileRow * static_cast<std::size_t>(band.height));
            for (int y = 0; y < band.height; ++y) {
                std::memcpy(tilePixels.get() + tileRow * static_cast<std::size_t>(y),
                            pixels + rowBytes * static_cast<std::size_t>(top + y) +
                                static_cast<std::size_t>(left) * static_cast<std::size_t>(bytesPerPixel),
                            tileRow);
            }
            CImage* tileImage =
                renderer->CreateImage(std::move(tilePixels), image->GetFormat(), tileWidth, band.height);
            auto* tile =
                new CTexturedQuad(renderer->CreateTexture(tileImage), renderer, {0.0f, 0.0f}, {1, 1}, flipX, flipY);
            // This list stays in picture order whatever the flips; only the bands follow the
            // display order.
            m_tiles.push_back(tile);
            AddChild(tile, false);
            // Each tile mirrors only its own texels, so the first tile cut must also end up
            // rightmost.
            if (flipX) {
                band.tiles.push_front(tile);
            } else {
                band.tiles.push_back(tile);
            }
        }
        if (flipY) {
            bands.push_front(std::move(band));
        } else {
            bands.push_back(std::move(band));
        }
    }

    // This is the top edge, from which bands are laid downwards: a height of 600 with pivot.y 0.25
    // starts at 450 and ends at -150.
    float y = m_height * (1.0f - pivot.y);
    for (const SBand& band : bands) {
        float x = -pivot.x * m_width;
        for (CTexturedQuad* tile : band.tiles) {
            // A tile's pivot is its lower left corner, hence its height is taken off the band's
            // top edge.
            tile->GetLocalTransform()->SetTranslation({x, y - tile->GetHeight(), 0.0f});
            x += tile->GetWidth();
        }
        y -= band.tiles.empty() ? static_cast<float>(band.height) : band.tiles.front()->GetHeight();
    }
    // Sweeping comes last because image and pixels point into the full picture, which the sweep
    // may free.
    renderer->SweepResources();
}

CBigQuad::~CBigQuad()
{
    // The tiles are detached before deletion so that the node's child list does not keep pointers
    // to deleted quads.
    for (CTexturedQuad* tile : m_tiles) {
        RemoveChild(tile);
        delete tile;
    }
}

} // namespace Rendering
