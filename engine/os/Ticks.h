// The millisecond tick counter that all game timing reads, and the seam
// through which tests install a clock of their own.
#pragma once

#include <cstdint>

namespace Os {

// A source of ticks: unsigned 32-bit milliseconds that wrap around.
class ITickSource {
public:
    virtual ~ITickSource() = default;
    virtual uint32_t Now() const = 0;
};

// Milliseconds since the process started (wrapping), or the installed
// source's value. Thread-safe.
uint32_t GetTickCount();

// Installs a tick source (not owned; it must outlive its use), or the real
// clock again with null. Meant for tests, before the clock is read elsewhere.
void SetTickSource(const ITickSource* source);

// Blocks the calling thread for at least the given milliseconds.
void Sleep(uint32_t milliseconds);

} // namespace Os
