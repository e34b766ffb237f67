/*
 * Reads milliseconds from an installed source or, without one, from the steady clock, which
 * changes of the system time do not move.
 */
#include "engine/os/Ticks.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Os {
namespace {

std::atomic<const ITickSource*> installedSource{nullptr};

const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

} // namespace

uint32_t GetTickCount()
{
    // The acquire pairs with the release in SetTickSource, so a thread that sees the pointer also
    // sees the source fully built.
    if (const ITickSource* source = installedSource.load(std::memory_order_acquire)) {
        return source->Now();
    }
    const auto elapsed = std::chrono::steady_clock::now() - processStart;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // Keeps the low 32 bits, so the count returns to 0 after about 49.7 days.
    return static_cast<uint32_t>(static_cast<uint64_t>(milliseconds));
}

void SetTickSource(const ITickSource* source)
{
    installedSource.store(source, std::memory_order_release);
}

void Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace Os
