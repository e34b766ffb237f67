/*
 * Keeps a whole-pixel view offset and the world camera's position in step, so that scrolling stops
 * at the map's borders. The scroll methods cut the requested distance against the offset, then
 * move camera and offset by the same amount; centring and placing set the camera first and derive
 * the offset from it. The limits come from the map size, so SetMapSize has to run before scrolling
 * right or down and before centring.
 */
#include "app/CWorldView.h"

#include "engine/rendering/CCamera.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves go down: 2.5 gives ceil(2.0) = 2, while 2.6 gives ceil(2.1) = 3.
int RoundToPixel(float value)
{
    return static_cast<int>(std::ceil(value - 0.5f));
}

} // namespace

CWorldView::CWorldView(CCamera& camera)
    : m_camera(camera)
{}

void CWorldView::SetMapSize(int width, int height)
{
    m_mapWidth = width;
    m_mapHeight = height;
}

int CWorldView::ScreenWidth() const
{
    return static_cast<int>(m_camera.volume.right - m_camera.volume.left);
}

int CWorldView::ScreenHeight() const
{
    return static_cast<int>(m_camera.volume.top - m_camera.volume.bottom);
}

void CWorldView::ScrollLeft(int amount)
{
    amount = std::min(amount, m_offsetX);
    m_camera.MoveRight(static_cast<float>(-amount));
    m_offsetX -= amount;
}

void CWorldView::ScrollRight(int amount)
{
    // With a 3000 pixel map and a 1920 pixel screen the limit is 1080, so from offset 1070 a step
    // of 33 is cut to 10.
    const int limit = m_mapWidth - ScreenWidth();
    if (limit < amount + m_offsetX) {
        amount = limit - m_offsetX;
    }
    m_camera.MoveRight(static_cast<float>(amount));
    m_offsetX += amount;
}

// The camera's up axis points down the map, so scrolling up moves it along
// its up axis.
void CWorldView::ScrollUp(int amount)
{
    amount = std::min(amount, m_offsetY);
    m_camera.MoveUp(static_cast<float>(amount));
    m_offsetY -= amount;
}

void CWorldView::ScrollDown(int amount)
{
    const int limit = m_mapHeight - ScreenHeight();
    if (limit < amount + m_offsetY) {
        amount = limit - m_offsetY;
    }
    m_camera.MoveUp(static_cast<float>(-amount));
    m_offsetY += amount;
}

void CWorldView::Scroll(const SScrollInput& input, int step)
{
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    if (input.cursorX > width || input.cursorY > height || input.guiTookMessage) {
        return;
    }
    if (input.cursorX <= EdgeWidth) {
        ScrollLeft(step);
    }
    if (input.cursorX + EdgeWidth >= width) {
        ScrollRight(step);
    }
    if (input.cursorY + EdgeWidth >= height) {
        ScrollDown(step);
    }
    if (input.cursorY <= EdgeWidth) {
        ScrollUp(step);
    }
    // A key and a screen corner add up.
    if (input.keyLeft) {
        ScrollLeft(step);
    }
    // Each step is cut on its own, so left and right together need not cancel: from offset 10 with
    // step 33 the view goes to 0, then to 33.
    if (input.keyRight) {
        ScrollRight(step);
    }
    if (input.keyDown) {
        ScrollDown(step);
    }
    if (input.keyUp) {
        ScrollUp(step);
    }
}

void CWorldView::CenterOn(const CVector3& point)
{
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    const float dx = point.x - m_camera.position.x;
    const float dy = point.y - m_camera.position.y;
    // The camera sits at the screen's bottom edge in map y, so points on the
    // screen have dy from -height to 0; the margin holds at top and bottom.
    const bool insideX = dx > DeadZoneMargin && dx < width - DeadZoneMargin;
    const bool insideY = dy > -(height - DeadZoneMargin) && dy < -DeadZoneMargin;
    if (insideX && insideY) {
        return;
    }
    Centre(point);
}

void CWorldView::Centre(const CVector3& point)
{
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    float x = point.x - static_cast<float>(width / 2);
    // On a 1920 x 1080 screen the point (100, 100) gives x = -860, raised to 0, and y = 640,
    // raised to 1080, the camera's y for offset 0.
    float y = point.y + static_cast<float>(height / 2);
    if (x < 0.0f) {
        x = 0.0f;
    }
    if (y - static_cast<float>(height) < 0.0f) {
        y = static_cast<float>(height);
    }
    if (x > static_cast<float>(m_mapWidth - width)) {
        x = static_cast<float>(m_mapWidth - width);
    }
    if (y > static_cast<float>(m_mapHeight)) {
        y = static_cast<float>(m_mapHeight);
    }
    m_camera.SetPosition(CVector3{x, y, m_camera.position.z});
    TakeOffsetFromCamera();
}

// Unlike Centre this does not clamp, so the caller must pass a position within the map.
void CWorldView::PlaceAt(const CVector3& position)
{
    m_camera.SetPosition(position);
    TakeOffsetFromCamera();
}

// Needed after each direct SetPosition, since the scroll methods cut against the offset and not
// the camera.
void CWorldView::TakeOffsetFromCamera()
{
    m_offsetX = RoundToPixel(m_camera.position.x);
    m_offsetY = RoundToPixel(m_camera.position.y - static_cast<float>(ScreenHeight()));
}
