/*
 * Filters a list of display modes and picks a resolution from the result. SettleStored and
 * ChooseDefault expect the list AcceptModes returns, and both fall back to the desktop mode when
 * it offers nothing suitable.
 */
#include "app/DisplayModeRules.h"

#include <algorithm>

namespace DisplayModeRules {
namespace {

bool SameSize(const Os::SDisplayMode& a, int width, int height)
{
    return a.width == width && a.height == height;
}

} // namespace

std::vector<Os::SDisplayMode> AcceptModes(const std::vector<Os::SDisplayMode>& modes)
{
    std::vector<Os::SDisplayMode> accepted;
    for (const Os::SDisplayMode& mode : modes) {
        const bool usable = mode.bitsPerPixel == 32 && mode.width >= MinimumWidth && mode.height >= MinimumHeight;
        if (usable && std::find(accepted.begin(), accepted.end(), mode) == accepted.end()) {
            accepted.push_back(mode);
        }
    }
    return accepted;
}

Os::SDisplayMode SettleStored(const Os::SDisplayMode& stored, const std::vector<Os::SDisplayMode>& accepted,
                              const Os::SDisplayMode& desktop)
{
    // Only width and height are compared, so a stored mode with another bit depth still counts as
    // known and is returned with its own depth.
    const bool known = std::any_of(accepted.begin(), accepted.end(), [&](const Os::SDisplayMode& mode) {
        return SameSize(mode, stored.width, stored.height);
    });
    return known ? stored : desktop;
}

Os::SDisplayMode ChooseDefault(const std::vector<Os::SDisplayMode>& accepted, const Os::SDisplayMode& desktop)
{
    if (accepted.empty()) {
        return desktop;
    }
    const Os::SDisplayMode preferred{PreferredWidth, PreferredHeight, 32};
    if (std::find(accepted.begin(), accepted.end(), preferred) != accepted.end()) {
        return preferred;
    }
    const Os::SDisplayMode* widest = nullptr;
    for (const Os::SDisplayMode& mode : accepted) {
        // The strict comparison keeps the earlier of equal widths: 2560 x 1440 listed before 2560
        // x 1600 wins.
        if (mode.bitsPerPixel == 32 && (widest == nullptr || mode.width > widest->width)) {
            widest = &mode;
        }
    }
    return widest ? *widest : desktop;
}

} // namespace DisplayModeRules
