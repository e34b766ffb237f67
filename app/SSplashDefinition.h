// What one "splash" element of "data/splash.xml" says. Missing attributes
// read as the XML reader gives them (0, false, "0"); nothing is range-checked.
#pragma once

#include <functional>
#include <string>

class CXmlDocument;

struct SSplashDefinition {
    std::string image;
    float overlayRed = 0.0f; // 0..1
    float overlayGreen = 0.0f;
    float overlayBlue = 0.0f;
    int fadeInTime = 0; // ms
    int fadeOutTime = 0;
    int activeTime = 0;
    bool skippable = false;

    // From the element the cursor stands on.
    static SSplashDefinition Read(const CXmlDocument& xml);
};

// Calls visit with the cursor on each "splash" child of the root, in
// document order.
void ForEachSplashElement(CXmlDocument& xml, const std::function<void(CXmlDocument&)>& visit);
