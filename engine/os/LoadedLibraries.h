// Keeps the shared libraries loaded now in memory until the process ends.
#pragma once

namespace Os {

// The window is destroyed and made again at start-up, and SDL unloads the
// GL driver with the last window; drivers (and the compiler inside
// llvmpipe) keep process-wide state that does not survive a reload, so
// once the driver is in, nothing loaded is unloaded again.
void KeepLoadedLibraries();

} // namespace Os
