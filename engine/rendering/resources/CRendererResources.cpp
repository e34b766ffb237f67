// The renderer's makers, name caches, sweep and picture decoding.
#include "engine/rendering/CRenderer.h"

#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/os/Files.h"
#include "engine/rendering/effects/CProgram.h"
#include "engine/rendering/effects/CProgramPair.h"
#include "engine/rendering/images/CImage.h"
#include "engine/rendering/images/JpegDecoder.h"
#include "engine/rendering/images/PngDecoder.h"
#include "engine/rendering/resources/CIndexBuffer.h"
#include "engine/rendering/resources/CTexture.h"
#include "engine/rendering/resources/CVertexBuffer.h"
#include "engine/rendering/text/CBitmapFont.h"

#include <algorithm>
#include <cstdio>

namespace Rendering {
namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The whole file through the file system; empty when it cannot be read.
std::unique_ptr<char[]> ReadFile(const std::string& path, std::streampos& size)
{
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(path.c_str(), FileSystem::OpenBinaryRead);
    size = 0;
    std::unique_ptr<char[]> bytes;
    // A failed open leaves the bytes null and the size 0; the stream still goes back through
    // CloseFile.
    if (!stream->fail()) {
        bytes = FileSystem::ReadWholeStream(*stream, size, false);
    }
    files.CloseFile(stream);
    return bytes;
}

// Destroying an implementation passes its GL name to the registry. The resource keeps its own
// data, from which the next bind can make a new GL object.
template <class T>
void ForgetImplementations(const std::vector<T*>& resources)
{
    for (T* resource : resources) {
        resource->SetImplementation(nullptr);
    }
}

} // namespace

CRenderer::~CRenderer()
{
    for (auto& entry : m_fonts) {
        delete entry.second;
    }
    DeleteAll(m_vertexBuffers);
    DeleteAll(m_indexBuffers);
    DeleteAll(m_vertexPrograms);
    DeleteAll(m_fragmentPrograms);
    // Textures go before images: each holds a smart pointer to its image and releases it in its
    // destructor, so the image must still exist then.
    DeleteAll(m_textures);
    DeleteAll(m_images);
}

// Deletes whatever is listed, whatever its reference count.
template <class T>
void CRenderer::DeleteAll(SKind<T>& kind)
{
    for (T* resource : kind.list) {
        delete resource;
    }
    kind.list.clear();
    kind.cache.clear();
}

// Lists the resource for the sweep and, if it is named, caches it. When the name is already
// cached, emplace keeps the older entry, and the new resource is listed but not found by name.
template <class T>
T* CRenderer::Enter(SKind<T>& kind, T* resource, const char* name)
{
    const Lock guard(m_lock);
    kind.list.push_back(resource);
    if (name) {
        resource->SetName(name);
        kind.cache.emplace(name, resource);
    }
    return resource;
}

CVertexBuffer* CRenderer::CreateVertexBuffer(const CVertexFormat& format, unsigned count, const char* name)
{
    // An unnamed buffer stays off the list: its last reference deletes it, so the destructor's
    // pass over the list must not see it.
    if (!name) {
        return new CVertexBuffer(format, count, true);
    }
    return Enter(m_vertexBuffers, new CVertexBuffer(format, count), name);
}

CIndexBuffer* CRenderer::CreateIndexBuffer(unsigned count, const char* name)
{
    if (!name) {
        return new CIndexBuffer(count, true);
    }
    return Enter(m_indexBuffers, new CIndexBuffer(count), name);
}

CImage* CRenderer::CreateImage(std::unique_ptr<std::uint8_t[]> pixels, int format, int width, int height,
                               const char* name)
{
    return Enter(m_images, new CImage(format, width, height, std::move(pixels)), name);
}

CImage* CRenderer::CreateImage3D(std::unique_ptr<std::uint8_t[]> pixels, int format, int width, int height, int depth,
                                 const char* name)
{
    return Enter(m_images, new CImage(format, width, height, depth, std::move(pixels)), name);
}

CTexture* CRenderer::CreateTexture(CImage* image, const char* name)
{
    auto* texture = new CTexture;
    // This reference keeps the image out of the sweep for as long as the texture lives.
    texture->SetImage(image);
    return Enter(m_textures, texture, name);
}

CVertexProgram* CRenderer::CreateVertexProgram(const char* name)
{
    return Enter(m_vertexPrograms, new CVertexProgram, name);
}

CFragmentProgram* CRenderer::CreateFragmentProgram(const char* name)
{
    return Enter(m_fragmentPrograms, new CFragmentProgram, name);
}

CImage* CRenderer::GetImage(const std::string& name)
{
    // Data files name pictures with '\' separators.
    const std::string path = Os::NormalizePath(name);
    // Held through the decode, so a second thread asking for the same picture waits and then finds
    // it cached. The calls below take the lock again, which the recursive mutex allows.
    const Lock guard(m_lock);
    if (const auto found = m_images.cache.find(path); found != m_images.cache.end()) {
        return found->second;
    }
    // Another file opened earlier, for example by OnLanguageChanged, may have left the flag set;
    // only an open during this decode should count.
    m_fromLanguageFolder = false;
    SDecodedImage decoded = DecodeImage(path);
    // A failed decode is cached too, as an image without pixels, so the file is not read again
    // while that image lives.
    CImage* image =
        CreateImage3D(std::move(decoded.pixels), decoded.format, decoded.width, decoded.height, 1, path.c_str());
    if (m_fromLanguageFolder.exchange(false)) {
        m_languageImages.push_back(image);
    }
    return image;
}

CTexture* CRenderer::GetTexture(const std::string& name)
{
    const std::string path = Os::NormalizePath(name);
    const Lock guard(m_lock);
    if (const auto found = m_textures.cache.find(path); found != m_textures.cache.end()) {
        return found->second;
    }
    // Texture and image are cached under the same path, each in its own cache.
    return CreateTexture(GetImage(path), path.c_str());
}

std::string CRenderer::ReadProgramSource(const std::string& path)
{
    std::streampos size = 0;
    const std::unique_ptr<char[]> bytes = ReadFile(path, size);
    // Built from pointer and size, so the bytes need no terminating zero. An unreadable file gives
    // an empty source.
    return bytes ? std::string(bytes.get(), static_cast<std::size_t>(size)) : std::string();
}

CVertexProgram* CRenderer::GetVertexProgram(const std::string& path)
{
    const Lock guard(m_lock);
    if (const auto found = m_vertexPrograms.cache.find(path); found != m_vertexPrograms.cache.end()) {
        return found->second;
    }
    // The program enters the cache before it has its source; the lock keeps other threads from
    // fetching it in between.
    CVertexProgram* program = CreateVertexProgram(path.c_str());
    program->SetSource(ReadProgramSource(path));
    return program;
}

CFragmentProgram* CRenderer::GetFragmentProgram(const std::string& path)
{
    const Lock guard(m_lock);
    if (const auto found = m_fragmentPrograms.cache.find(path); found != m_fragmentPrograms.cache.end()) {
        return found->second;
    }
    CFragmentProgram* program = CreateFragmentProgram(path.c_str());
    program->SetSource(ReadProgramSource(path));
    return program;
}

CBitmapFont* CRenderer::GetFont(const std::string& name)
{
    const Lock guard(m_lock);
    if (const auto found = m_fonts.find(name); found != m_fonts.end()) {
        return found->second;
    }
    auto* font = new CBitmapFont;
    // The cache key is the bare name: "menu" loads data/fonts/menu.fnt but is stored as "menu".
    // Fonts are not swept and live until the renderer's destructor.
    font->Load("data/fonts/" + name + ".fnt", this);
    m_fonts.emplace(name, font);
    return font;
}

CIndexBuffer* CRenderer::FindIndexBuffer(const std::string& name)
{
    const Lock guard(m_lock);
    const auto found = m_indexBuffers.cache.find(name);
    return found == m_indexBuffers.cache.end() ? nullptr : found->second;
}

template <class T>
void CRenderer::Sweep(SKind<T>& kind)
{
    std::size_t i = 0;
    while (i < kind.list.size()) {
        T* resource = kind.list[i];
        // A new resource that nobody references yet also counts 0, so a caller must take its
        // reference before the next sweep.
        if (resource->GetReferenceCount() != 0) {
            ++i;
            continue;
        }
        // Searched by pointer, because the entry under this resource's name may belong to an older
        // resource of the same name.
        const auto cached = std::find_if(kind.cache.begin(), kind.cache.end(),
                                         [resource](const auto& entry) { return entry.second == resource; });
        if (cached != kind.cache.end()) {
            kind.cache.erase(cached);
        }
        delete resource;
        // The last entry fills the gap and i stays put, so the moved one is checked next: with
        // three entries and the first unused, the third moves to index 0 and is looked at there.
        kind.list[i] = kind.list.back();
        kind.list.pop_back();
    }
}

void CRenderer::SweepResources()
{
    const Lock guard(m_lock);
    // Textures first: deleting one releases its image, which can then go in the same call. Buffers
    // and programs are not swept.
    Sweep(m_textures);
    Sweep(m_images);
    // Drops pointers to images just deleted, which OnLanguageChanged would otherwise use. They are
    // only compared here, not followed.
    std::erase_if(m_languageImages, [this](CImage* image) {
        return std::find(m_images.list.begin(), m_images.list.end(), image) == m_images.list.end();
    });
}

SDecodedImage CRenderer::DecodeImage(const std::string& path)
{
    std::streampos size = 0;
    const std::unique_ptr<char[]> bytes = ReadFile(path, size);
    if (!bytes) {
        return {};
    }
    // The extension includes the dot and is compared as written, so "menu.png" is decoded while
    // "menu.PNG" gives an empty result without a message.
    const std::size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.get());
    const auto length = static_cast<std::size_t>(size);
    if (extension != ".png" && extension != ".jpeg" && extension != ".jpg") {
        return {};
    }
    SDecodedImage decoded = extension == ".png" ? DecodePng(data, length) : DecodeJpeg(data, length);
    if (!decoded.pixels) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(),
                     decoded.failure ? decoded.failure : "the picture cannot be decoded");
    }
    return decoded;
}

void CRenderer::OnLocalizedFileOpened(const char*)
{
    // Only notes that some localized file was opened; GetImage reads and clears the flag after its
    // decode.
    m_fromLanguageFolder = true;
}

void CRenderer::OnLanguageChanged()
{
    const Lock guard(m_lock);
    for (CImage* image : m_languageImages) {
        // The image's name is the normalized path it was cached under, so the same path is read
        // again.
        SDecodedImage decoded = DecodeImage(image->GetName());
        // The texture keeps the recorded size; other pixels would be read past.
        if (decoded.format != image->GetFormat() || decoded.width != image->GetSize(0) ||
            decoded.height != image->GetSize(1)) {
            std::fprintf(stderr, "%s: the language's picture has another size or format; kept the old one\n",
                         image->GetName().c_str());
            continue;
        }
        // The pixels are replaced inside the existing image, so textures and callers keep valid
        // pointers, and the changed mark asks for the re-upload.
        image->SetData(std::move(decoded.pixels));
        image->SetChanged(true);
    }
}

void CRenderer::ReleaseGlObjects()
{
    const Lock guard(m_lock);
    ForgetImplementations(m_vertexBuffers.list);
    ForgetImplementations(m_indexBuffers.list);
    ForgetImplementations(m_textures.list);
    ForgetImplementations(m_vertexPrograms.list);
    ForgetImplementations(m_fragmentPrograms.list);
    m_pairs.clear();
    m_currentPair = nullptr;
    m_pendingVertex = nullptr;
    // Deletes the names queued by the steps above together with those still live, such as the
    // names of unnamed buffers, which are in no list here.
    m_names->DeleteAll();
}

} // namespace Rendering
