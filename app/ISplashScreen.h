// One picture of the start-up sequence, shown while it is the queue's front.
#pragma once

class CXmlDocument;

namespace Rendering {
class CNode;
}

class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;
    // Called when it becomes the front of the queue.
    virtual void Start() = 0;
    // Advances by the ticks since the last Start or Update; true when done.
    virtual bool Update(bool skipKey) = 0;
    // Reads the element the document's cursor stands on.
    virtual void Load(CXmlDocument& xml) = 0;
    // The node to place and draw.
    virtual Rendering::CNode* GetNode() = 0;
};
