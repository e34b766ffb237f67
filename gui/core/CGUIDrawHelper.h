// The one object through which GUI windows make and place their drawables:
// the renderer, a cache of atlas pictures shared by name, and the root node
// every open window attaches its nodes to each frame. Everything stands at
// depth 1000. GUI pictures hang down from their top-left corner (pivot 0, 0)
// and are flipped in y, since the GUI camera's y grows downwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CColor;
namespace Rendering {
class CColoredQuad;
class CNode;
class CQuad;
class CRenderer;
class CText;
class CTexturedQuad;
}

class CGUIDrawHelper {
public:
    static constexpr float Depth = 1000.0f;

    explicit CGUIDrawHelper(Rendering::CRenderer* renderer);
    ~CGUIDrawHelper();
    CGUIDrawHelper(const CGUIDrawHelper&) = delete;
    CGUIDrawHelper& operator=(const CGUIDrawHelper&) = delete;

    Rendering::CRenderer* GetRenderer() const { return m_renderer; }
    Rendering::CNode* GetRootNode() const { return m_root.get(); }

    // The cached picture of the exact name (the first request's grid stays),
    // else a new one appended; its frame is set. Returns the entry's index.
    // frameWidth and frameHeight: the frame size in texture coordinates,
    // 0 for the grid's own.
    int GetAtlasPicture(const std::string& name, Rendering::CTexturedQuad** picture, int frame, unsigned rows,
                        unsigned columns, float frameWidth, float frameHeight);
    // A picture outside the cache; the caller owns it.
    std::unique_ptr<Rendering::CTexturedQuad> CreatePicture(const std::string& name, int frame, unsigned rows,
                                                            unsigned columns, float frameWidth, float frameHeight);
    // A picture of its own over a cached picture's texture, grid and frame
    // size: windows that share an atlas each draw their own frame and place.
    std::unique_ptr<Rendering::CTexturedQuad> CreateView(const Rendering::CTexturedQuad& shared);
    // A plain rectangle of the size; the caller owns it.
    std::unique_ptr<Rendering::CColoredQuad> CreateColouredPicture(float width, float height);
    // Deletes the cached picture; nothing when the cache does not hold it.
    void RemoveFromCache(Rendering::CTexturedQuad* picture);
    std::size_t GetCacheSize() const { return m_cache.size(); }

    // Each places at (x, y, 1000) and adds to node as a borrowed child.
    void PlacePicture(int x, int y, Rendering::CQuad* picture, Rendering::CNode* node);
    // Frame a * d + b (c is not used).
    void PlaceAtlasFrame(int x, int y, int a, int b, int c, int d, Rendering::CTexturedQuad* picture,
                         Rendering::CNode* node);
    // colour is 0xAARRGGBB, alpha from its top byte.
    void PlaceColouredPicture(int x, int y, uint32_t colour, Rendering::CColoredQuad* picture, Rendering::CNode* node);
    // The node at (x, y) with the root's depth, under the root.
    void PlaceNode(Rendering::CNode* node, int x, int y);
    void AddToRoot(Rendering::CNode* node);
    // Sets the text only when it differs (that rebuilds its geometry); the
    // colour's alpha is forced to 1.
    void DrawText(Rendering::CText* text, const std::string& string, int x, int y, uint32_t colour,
                  Rendering::CNode* node);

    // Forgets every (borrowed) child but keeps the node's storage, so that
    // refilling it each frame allocates nothing.
    static void EmptyNode(Rendering::CNode* node);
    // Colour 0xAARRGGBB as the renderer's four floats.
    static CColor ToColor(uint32_t argb);

private:
    struct SEntry {
        std::string name;
        std::unique_ptr<Rendering::CTexturedQuad> picture;
    };

    Rendering::CRenderer* m_renderer;
    std::vector<SEntry> m_cache;
    std::unique_ptr<Rendering::CNode> m_root;
};
