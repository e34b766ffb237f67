/*
 * Paints shapes, gradients and other canvases through one cairo context onto one image surface,
 * then hands the pixels out as a PNG file or as RGB bytes. The context's source, path, clip and
 * matrix carry over between calls, so the shape methods set their own source and start a fresh
 * path. EnterCell and LeaveCell bracket changes to clip and matrix by saving and restoring that
 * state. Code that touches the pixel memory directly flushes the surface first.
 */
#include "tools/picture_builder/CCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>

namespace PictureBuilder {

namespace {

// Maps 0..255 onto the 0.0..1.0 that cairo expects, so 51 becomes 0.2. Colours go in unmultiplied;
// cairo multiplies by alpha itself.
double Channel(uint8_t value)
{
    return value / 255.0;
}

void AddStop(cairo_pattern_t* pattern, double offset, SColor color)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, Channel(color.r), Channel(color.g), Channel(color.b),
                                      Channel(color.a));
}

// Cairo calls this repeatedly with successive pieces of the PNG, so each piece is appended;
// closure is the vector that Save passes in.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

CCanvas::CCanvas(int width, int height)
    : m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
{
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height);
    m_context = cairo_create(m_surface);
}

CCanvas::~CCanvas()
{
    // The context holds its own reference on the surface, so the pixels are freed only once both
    // are released.
    cairo_destroy(m_context);
    cairo_surface_destroy(m_surface);
}

void CCanvas::SetColor(SColor color)
{
    cairo_set_source_rgba(m_context, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
}

void CCanvas::TracePolygon(std::span<const SPoint> points, bool closed)
{
    cairo_new_path(m_context);
    for (const SPoint& point : points) {
        // With an empty path the first cairo_line_to acts as a move, so no separate starting point
        // is needed.
        cairo_line_to(m_context, point.x, point.y);
    }
    if (closed) {
        cairo_close_path(m_context);
    }
}

void CCanvas::FillRect(int x, int y, int width, int height, SColor color)
{
    SetColor(color);
    cairo_new_path(m_context);
    cairo_rectangle(m_context, x, y, width, height);
    cairo_fill(m_context);
}

void CCanvas::FillPolygon(std::span<const SPoint> points, SColor color)
{
    SetColor(color);
    TracePolygon(points, true);
    cairo_fill(m_context);
}

void CCanvas::StrokePolyline(std::span<const SPoint> points, int lineWidth, SColor color, bool closed)
{
    SetColor(color);
    TracePolygon(points, closed);
    // Coordinates name pixel corners: a horizontal line of width 1 at y = 10 covers 9.5 to 10.5
    // and tints two rows at half strength.
    cairo_set_line_width(m_context, lineWidth);
    cairo_set_line_join(m_context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_context, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(m_context);
}

void CCanvas::FillCircle(int cx, int cy, int radius, SColor color)
{
    SetColor(color);
    // cairo_arc draws a line from the current point if there is one, so a leftover path would add
    // a stray edge.
    cairo_new_path(m_context);
    cairo_arc(m_context, cx, cy, radius, 0.0, 2.0 * 3.14159265358979323846);
    cairo_fill(m_context);
}

void CCanvas::StrokeCircle(int cx, int cy, int radius, int lineWidth, SColor color)
{
    SetColor(color);
    cairo_new_path(m_context);
    cairo_arc(m_context, cx, cy, radius, 0.0, 2.0 * 3.14159265358979323846);
    cairo_set_line_width(m_context, lineWidth);
    cairo_stroke(m_context);
}

void CCanvas::FillRadial(int cx, int cy, int radius, SColor inner, SColor outer)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, radius);
    AddStop(pattern, 0.0, inner);
    AddStop(pattern, 1.0, outer);
    cairo_set_source(m_context, pattern);
    cairo_new_path(m_context);
    cairo_arc(m_context, cx, cy, radius, 0.0, 2.0 * 3.14159265358979323846);
    cairo_fill(m_context);
    // The context keeps its own reference to the pattern, so this only gives up ours. The pattern
    // stays the source until the next call replaces it.
    cairo_pattern_destroy(pattern);
}

void CCanvas::FillVerticalGradient(int x, int y, int width, int height, SColor top, SColor bottom)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0.0, y, 0.0, y + height);
    AddStop(pattern, 0.0, top);
    AddStop(pattern, 1.0, bottom);
    cairo_set_source(m_context, pattern);
    cairo_new_path(m_context);
    cairo_rectangle(m_context, x, y, width, height);
    cairo_fill(m_context);
    cairo_pattern_destroy(pattern);
}

void CCanvas::DrawScaled(const CCanvas& source, int x, int y, int width, int height)
{
    cairo_save(m_context);
    // Translating before scaling keeps x and y in target pixels. A 100 x 50 source drawn into 200
    // x 25 gets the factors 2 and 0.5. Neither width nor height may be 0, because cairo rejects a
    // matrix that cannot be inverted.
    cairo_translate(m_context, x, y);
    cairo_scale(m_context, static_cast<double>(width) / source.m_width, static_cast<double>(height) / source.m_height);
    cairo_set_source_surface(m_context, source.m_surface, 0.0, 0.0);
    // The filter belongs to the pattern that cairo_set_source_surface has just created, so it has
    // to be set after that call.
    cairo_pattern_set_filter(cairo_get_source(m_context), CAIRO_FILTER_GOOD);
    cairo_paint(m_context);
    cairo_restore(m_context);
}

void CCanvas::DrawThroughMask(const CCanvas& source, const CCanvas& mask, int x, int y)
{
    cairo_save(m_context);
    cairo_set_source_surface(m_context, source.m_surface, x, y);
    cairo_mask_surface(m_context, mask.m_surface, x, y);
    cairo_restore(m_context);
}

void CCanvas::MirrorTopToBottom()
{
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height / 2; ++y) {
        // The stride is the full row length in bytes, padding included. With 5 rows, row 0 goes to
        // 4 and row 1 to 3, while the middle row stays as it is.
        std::copy_n(data + y * stride, stride, data + (m_height - 1 - y) * stride);
    }
    // Tells cairo that the pixels changed behind its back, so it drops anything it has cached.
    cairo_surface_mark_dirty(m_surface);
}

void CCanvas::EnterCell(int x, int y, int width, int height)
{
    cairo_save(m_context);
    cairo_new_path(m_context);
    cairo_rectangle(m_context, x, y, width, height);
    // The clip comes before the translation because the rectangle is given in the enclosing cell's
    // coordinates.
    cairo_clip(m_context);
    cairo_translate(m_context, x, y);
    ++m_cellDepth;
}

void CCanvas::ClipToPolygon(std::span<const SPoint> points)
{
    // The new clip is intersected with the current one and can only shrink it; the matching
    // LeaveCell undoes it.
    TracePolygon(points, true);
    cairo_clip(m_context);
}

void CCanvas::LeaveCell()
{
    // An unmatched cairo_restore would put the context into a lasting error state, so a surplus
    // LeaveCell does nothing.
    if (m_cellDepth > 0) {
        cairo_restore(m_context);
        --m_cellDepth;
    }
}

bool CCanvas::Save(const std::string& path, std::string& error) const
{
    cairo_surface_flush(m_surface);
    std::vector<unsigned char> bytes;
    // Encoding to memory first means that a failed encoding leaves an existing file at the path
    // untouched.
    if (cairo_surface_write_to_png_stream(m_surface, AppendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        error = path + ": cannot encode the picture";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also makes the write fail, so this one test covers both.
    if (!file) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

std::vector<uint8_t> CCanvas::RgbPixels() const
{
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3);
    for (int y = 0; y < m_height; ++y) {
        // Each pixel is one native-endian 32-bit value with alpha on top, so shifts work on any
        // byte order: 0xFF402010 gives 0x40, 0x20, 0x10. The channels are premultiplied, so
        // translucent pixels come out as if laid over black.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < m_width; ++x) {
            rgb.push_back(static_cast<uint8_t>(row[x] >> 16));
            rgb.push_back(static_cast<uint8_t>(row[x] >> 8));
            rgb.push_back(static_cast<uint8_t>(row[x]));
        }
    }
    return rgb;
}

} // namespace PictureBuilder
