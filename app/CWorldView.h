// The part of the map the world camera shows: the view offset (the map
// point at the screen's top-left corner), scrolling within the map and
// centring on points of interest with a dead zone at the screen's edges.
#pragma once

#include "engine/rendering/math/CVector3.h"

class CCamera;

class CWorldView {
public:
    // Edges and keys that scroll, sampled once per frame.
    struct SScrollInput {
        int cursorX = 0;
        int cursorY = 0;
        bool guiTookMessage = false;
        bool keyLeft = false;
        bool keyRight = false;
        bool keyDown = false;
        bool keyUp = false;
    };

    static constexpr int EdgeWidth = 20;       // pixels at the screen's borders that scroll
    static constexpr int ScrollSpeed = 2000;   // pixels per second
    static constexpr int DeadZoneMargin = 100; // pixels inside the screen's borders

    // The camera is not owned; its view volume gives the screen's size.
    explicit CWorldView(CCamera& camera);

    void SetMapSize(int width, int height);
    int GetOffsetX() const { return m_offsetX; }
    int GetOffsetY() const { return m_offsetY; }

    void ScrollLeft(int amount);
    void ScrollRight(int amount);
    void ScrollUp(int amount);
    void ScrollDown(int amount);
    // Edges first (left, right, down, up), then the keys, each by step; a
    // cursor off the view volume or a message the GUI took scrolls nothing.
    void Scroll(const SScrollInput& input, int step);

    // Moves the camera so the map point is centred, unless it already lies
    // inside the screen with a margin of 100 pixels on every side.
    void CenterOn(const CVector3& point);
    // Centres the map point on the screen, kept inside the map: the mission's
    // first view shows the player's first stack.
    void Centre(const CVector3& point);
    // The camera at a map position (a loaded position, a minimap point).
    void PlaceAt(const CVector3& position);

    int ScreenWidth() const;
    int ScreenHeight() const;

private:
    void TakeOffsetFromCamera();

    CCamera& m_camera;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
};
