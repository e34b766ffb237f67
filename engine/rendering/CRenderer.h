// The process-wide renderer: the GL context of the main window, the five
// render-state blocks (sent only when they change), the current camera,
// drawing of render lists, and every render resource with its name cache.
#pragma once

#include "engine/localization/ILanguageChangeListener.h"
#include "engine/os/gl/CGlContext.h"
#include "engine/os/window/SDisplayConfig.h"
#include "engine/rendering/SRenderStates.h"
#include "engine/rendering/images/SDecodedImage.h"
#include "engine/rendering/math/SPlane.h"
#include "engine/rendering/resources/CGlNameRegistry.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CBitmapFont;
class CCamera;
class CRenderList;
struct CVertexFormat;

namespace Os {
class CWindow;
}

namespace Rendering {

class CFragmentProgram;
class CImage;
class CIndexBuffer;
class CProgram;
class CProgramPair;
class CRenderableBase;
class CTexture;
class CVertexBuffer;
class CVertexProgram;

class CRenderer : public Localization::ILanguageChangeListener {
public:
    CRenderer();
    // Deletes every resource and font it still lists. Release first: GL
    // objects can only be deleted while the context is current.
    ~CRenderer() override;
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // Creates the context on the window (made with the configuration's GL
    // attributes) and sends every state block; false on failure.
    [[nodiscard]] bool Init(const Os::SDisplayConfig& config, Os::CWindow* window);
    // Deletes every GL object, then releases the context; false (after a
    // "SHUTDOWN ERROR" box) when the context would not let go.
    bool Release();
    bool IsInitialised() const { return m_context.IsCreated(); }

    // Each sends its block to GL only when it differs from the current one.
    void SetBlendState(const SBlendState& state);
    void SetDepthState(const SDepthState& state);
    void SetCullState(const SCullState& state);
    void SetStencilState(const SStencilState& state);
    const SBlendState& GetBlendState() const { return m_blend; }
    const SDepthState& GetDepthState() const { return m_depth; }
    const SCullState& GetCullState() const { return m_cull; }
    const SStencilState& GetStencilState() const { return m_stencil; }

    void Clear();
    void ClearDepth();
    void SwapBuffers();

    // The camera is not owned.
    void SetCamera(CCamera* camera);
    CCamera* GetCamera() const { return m_camera; }
    // Sends what changed of the current camera and recomputes the frustum.
    void ApplyCamera();
    const float* GetViewMatrix() const { return m_view; }
    const float* GetProjectionMatrix() const { return m_projection; }
    const SPlane* GetFrustumPlanes() const { return m_planes; }
    int GetViewportWidth() const { return m_viewportWidth; }
    int GetViewportHeight() const { return m_viewportHeight; }

    // Also deletes the GL names of resources that died since the last draw.
    void DrawRenderList(const CRenderList& list);
    // Draws one renderable with its world transform when it is visible and
    // in the frustum, as a render list draws each of its entries.
    void DrawRenderable(CRenderableBase& renderable);
    // Deletes the GL names of resources that died since the last draw.
    void DeletePendingNames();
    CRenderableBase* GetCurrentRenderable() const { return m_currentRenderable; }
    // Draws count indices of the bound index buffer; skipped when the bound
    // program pair is invalid.
    void DrawIndexed(unsigned count, int primitive);
    unsigned GetDrawCount() const { return m_drawCount; }
    void ResetDrawCount() { m_drawCount = 0; }

    // Makers. A name enters the kind's cache (an existing entry is kept).
    // Unnamed vertex and index buffers are not listed: their last reference
    // deletes them. The others live until the sweep or the destructor.
    CVertexBuffer* CreateVertexBuffer(const CVertexFormat& format, unsigned count, const char* name = nullptr);
    CIndexBuffer* CreateIndexBuffer(unsigned count, const char* name = nullptr);
    CImage* CreateImage(std::unique_ptr<std::uint8_t[]> pixels, int format, int width, int height,
                        const char* name = nullptr);
    CImage* CreateImage3D(std::unique_ptr<std::uint8_t[]> pixels, int format, int width, int height, int depth,
                          const char* name = nullptr);
    CTexture* CreateTexture(CImage* image, const char* name = nullptr);
    CVertexProgram* CreateVertexProgram(const char* name);
    CFragmentProgram* CreateFragmentProgram(const char* name);

    // Getters by name: the cached resource, else made (and decoded or read)
    // now. A file that fails still gives a resource (no pixels, empty source).
    CImage* GetImage(const std::string& path);
    CTexture* GetTexture(const std::string& path);
    CVertexProgram* GetVertexProgram(const std::string& path);
    CFragmentProgram* GetFragmentProgram(const std::string& path);
    CBitmapFont* GetFont(const std::string& name);
    CIndexBuffer* FindIndexBuffer(const std::string& name);

    // Deletes the textures, then the images, that nothing references.
    void SweepResources();
    // Holds the resource lists and caches for a find-or-make-and-fill that
    // must look like one step to the other thread.
    std::unique_lock<std::recursive_mutex> LockResources() { return std::unique_lock<std::recursive_mutex>(m_lock); }

    // Decodes a ".png", ".jpeg" or ".jpg" file read through the file system.
    SDecodedImage DecodeImage(const std::string& path);

    void OnLanguageChanged() override;
    void OnLocalizedFileOpened(const char* path) override;

    // Binding for drawing (main thread, context current).
    void BindVertexBuffer(CVertexBuffer* buffer);
    void UnbindVertexBuffer(CVertexBuffer* buffer);
    void BindIndexBuffer(CIndexBuffer* buffer);
    void UnbindIndexBuffer();
    void BindTexture(CTexture* texture, int unit);
    void UnbindTexture(int unit);
    // Computes the built-in matrices of the renderable being drawn; the pair
    // is linked and made current by the fragment program's bind.
    void BindVertexProgram(CVertexProgram* program);
    void BindFragmentProgram(CFragmentProgram* program);
    void DisableProfile(CProgram* program);

    const CGlNameRegistry& GetNameRegistry() const { return *m_names; }
    // For GL objects made outside the renderer: they hand their names in
    // here and go with the renderer's.
    std::shared_ptr<CGlNameRegistry> ShareNameRegistry() const { return m_names; }

private:
    template <class T>
    struct SKind {
        std::vector<T*> list; // owned
        std::unordered_map<std::string, T*> cache;
    };

    void SendBlend() const;
    void SendDepth() const;
    void SendPolygon() const;
    void SendCull() const;
    void SendStencil() const;
    void SendViewport() const;
    void ReleaseGlObjects();
    void Compile(CProgram* program);
    void UploadTexture(CTexture* texture);
    template <class T>
    T* Enter(SKind<T>& kind, T* resource, const char* name);
    template <class T>
    void Sweep(SKind<T>& kind);
    template <class T>
    void DeleteAll(SKind<T>& kind);
    std::string ReadProgramSource(const std::string& path);

    Os::CGlContext m_context;
    Os::CWindow* m_window = nullptr;
    std::shared_ptr<CGlNameRegistry> m_names;
    CCamera* m_camera = nullptr;
    bool m_cameraChanged = false;
    int m_viewportWidth = 0;
    int m_viewportHeight = 0;
    SBlendState m_blend;
    SDepthState m_depth;
    SPolygonState m_polygon;
    SCullState m_cull;
    SStencilState m_stencil;
    CRenderableBase* m_currentRenderable = nullptr;
    float m_view[16];
    float m_projection[16];
    SPlane m_planes[6];
    unsigned m_drawCount = 0;

    // The game-building worker makes resources and sweeps while the main
    // thread draws the loading screen; this guards the lists, caches and fonts.
    std::recursive_mutex m_lock;
    SKind<CVertexBuffer> m_vertexBuffers;
    SKind<CIndexBuffer> m_indexBuffers;
    SKind<CImage> m_images;
    SKind<CTexture> m_textures;
    SKind<CVertexProgram> m_vertexPrograms;
    SKind<CFragmentProgram> m_fragmentPrograms;
    std::unordered_map<std::string, CBitmapFont*> m_fonts; // owned
    std::vector<CImage*> m_languageImages;
    std::atomic<bool> m_fromLanguageFolder{false};

    // Linked once per (vertex, fragment) pair; main thread only.
    std::map<std::pair<CVertexProgram*, CFragmentProgram*>, std::unique_ptr<CProgramPair>> m_pairs;
    CVertexProgram* m_pendingVertex = nullptr;
    CProgramPair* m_currentPair = nullptr;
    unsigned m_boundVertexCount = 0; // of the vertex buffer bound for the draw
};

} // namespace Rendering
