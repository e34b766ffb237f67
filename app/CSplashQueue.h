// The splash screens still to show, front first, each centred on the
// display; the frame's splash state steps it until it runs empty.
#pragma once

#include <deque>
#include <string>

class ISplashScreen;

namespace Rendering {
class CRenderer;
}

class CSplashQueue {
public:
    CSplashQueue() = default;
    ~CSplashQueue();
    CSplashQueue(const CSplashQueue&) = delete;
    CSplashQueue& operator=(const CSplashQueue&) = delete;

    // One fading splash screen per "splash" element of the file, then the
    // first one placed and started. A file that cannot be read or parsed
    // leaves the queue empty.
    void Load(const std::string& path, Rendering::CRenderer* renderer, int displayWidth, int displayHeight);
    // Updates the front; a finished one is deleted and the next placed and
    // started. False when nothing is left to show.
    bool Advance(bool skipKey);
    // Null when empty.
    ISplashScreen* Front() const;
    bool IsEmpty() const { return m_queue.empty(); }
    void Clear();

private:
    void PlaceAndStart(ISplashScreen& screen) const;

    std::deque<ISplashScreen*> m_queue; // owned
    float m_centreX = 0.0f;
    float m_centreY = 0.0f;
};
