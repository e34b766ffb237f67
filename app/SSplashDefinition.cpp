/*
 * Reads a splash picture's settings from attributes of the current XML element and walks the
 * splash elements under the root.
 */
#include "app/SSplashDefinition.h"

#include "engine/xml/CXmlDocument.h"

SSplashDefinition SSplashDefinition::Read(const CXmlDocument& xml)
{
    SSplashDefinition definition;
    definition.image = xml.GetString("image");
    definition.overlayRed = xml.GetFloat("overlay_r");
    definition.overlayGreen = xml.GetFloat("overlay_g");
    definition.overlayBlue = xml.GetFloat("overlay_b");
    definition.fadeInTime = xml.GetInt("fade_in_time");
    definition.fadeOutTime = xml.GetInt("fade_out_time");
    definition.activeTime = xml.GetInt("active_time");
    definition.skippable = xml.GetBool("skippable");
    return definition;
}

void ForEachSplashElement(CXmlDocument& xml, const std::function<void(CXmlDocument&)>& visit)
{
    xml.ResetToRoot();
    if (!xml.EnterChild("splash")) {
        return;
    }
    // EnterChild already stands on the first element, hence the test at the end. The visitor must
    // leave the cursor on its element, as NextSibling continues from there.
    do {
        visit(xml);
    } while (xml.NextSibling("splash"));
}
