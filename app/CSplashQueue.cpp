/*
 * Plays a list of splash screens one after another. Load builds them all from an XML file but
 * starts only the first; Advance, called repeatedly, updates the front one and moves on when it
 * reports its end. The queue owns its screens, so a pointer from Front is good only until Advance
 * or Clear deletes that screen.
 */
#include "app/CSplashQueue.h"

#include "app/CFadingSplashScreen.h"
#include "app/SSplashDefinition.h"
#include "engine/filesystem/CFileSystem.h"
#include "engine/filesystem/CFileWithResolver.h"
#include "engine/filesystem/IFileResolver.h"
#include "engine/rendering/CNode.h"
#include "engine/xml/CXmlDocument.h"

namespace {

// Splash pictures draw in front of everything else at the same depth.
constexpr float SplashDepth = 1000.0f;

bool ParseFile(const std::string& path, CXmlDocument& xml)
{
    FileSystem::CFileSystem& files = FileSystem::CFileSystem::GetInstance();
    CFileWithResolver* stream = files.OpenFile(path.c_str(), FileSystem::OpenBinaryRead);
    const bool parsed = xml.ParseStream(*stream);
    // The stream is closed whether or not the parse succeeded.
    files.CloseFile(stream);
    return parsed;
}

} // namespace

CSplashQueue::~CSplashQueue()
{
    Clear();
}

void CSplashQueue::Load(const std::string& path, Rendering::CRenderer* renderer, int displayWidth, int displayHeight)
{
    // The centre is kept because later screens are placed in Advance, which does not know the
    // display size; 1920 by 1080 gives 960, 540.
    m_centreX = static_cast<float>(displayWidth) * 0.5f;
    m_centreY = static_cast<float>(displayHeight) * 0.5f;
    CXmlDocument xml;
    if (!ParseFile(path, xml)) {
        return;
    }
    ForEachSplashElement(xml, [&](CXmlDocument& element) {
        auto* screen = new CFadingSplashScreen(renderer);
        screen->Load(element);
        m_queue.push_back(screen);
    });
    if (!m_queue.empty()) {
        PlaceAndStart(*m_queue.front());
    }
}

bool CSplashQueue::Advance(bool skipKey)
{
    if (m_queue.empty()) {
        return false;
    }
    // Update returns true once the screen is done; until then it stays at the front.
    if (!m_queue.front()->Update(skipKey)) {
        return true;
    }
    delete m_queue.front();
    m_queue.pop_front();
    if (m_queue.empty()) {
        return false;
    }
    // The next screen starts in the same call that removed the old one, so Front never returns a
    // screen that has not been started.
    PlaceAndStart(*m_queue.front());
    return true;
}

ISplashScreen* CSplashQueue::Front() const
{
    return m_queue.empty() ? nullptr : m_queue.front();
}

void CSplashQueue::Clear()
{
    for (ISplashScreen* screen : m_queue) {
        delete screen;
    }
    m_queue.clear();
}

void CSplashQueue::PlaceAndStart(ISplashScreen& screen) const
{
    // A screen without a node cannot be placed but is started all the same, so the queue can still
    // move past it.
    if (Rendering::CNode* node = screen.GetNode()) {
        node->GetLocalTransform()->SetTranslation(CVector3{m_centreX, m_centreY, SplashDepth});
    }
    screen.Start();
}
