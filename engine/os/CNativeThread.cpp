#include "engine/os/CNativeThread.h"

#include <algorithm>
#include <link.h>
#include <pthread.h>
#include <sched.h>

namespace Os {

namespace {

// glibc carves the static TLS of every loaded module out of the top of each
// thread's stack. Most modules hold little, but a sanitizer runtime holds a
// lot (ThreadSanitizer's is about 770 KiB), so it is added to the floor.
size_t StaticTlsBytes()
{
    size_t total = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* sum) {
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type == PT_TLS) {
                    *static_cast<size_t*>(sum) += header.p_memsz + header.p_align;
                }
            }
            return 0;
        },
        &total);
    return total;
}

} // namespace

struct CNativeThread::SHandle {
    pthread_t thread;
};

CNativeThread::CNativeThread() = default;

CNativeThread::~CNativeThread()
{
    Join();
}

bool CNativeThread::Start(Entry entry, void* argument, size_t stackBytes)
{
    if (m_handle) {
        return false;
    }
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    if (pthread_attr_setstacksize(&attributes, std::max(stackBytes, MinimumStackBytes) + StaticTlsBytes()) != 0) {
        pthread_attr_destroy(&attributes);
        return false;
    }
    auto handle = std::make_unique<SHandle>();
    // pthread wants void* (*)(void*); the entry returns nothing, so wrap it.
    struct SStart {
        Entry entry;
        void* argument;
    };
    auto* start = new SStart{entry, argument};
    const auto trampoline = [](void* raw) -> void* {
        const SStart begin = *static_cast<SStart*>(raw);
        delete static_cast<SStart*>(raw);
        begin.entry(begin.argument);
        return nullptr;
    };
    const int result = pthread_create(&handle->thread, &attributes, trampoline, start);
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        delete start;
        return false;
    }
    m_handle = std::move(handle);
    return true;
}

void CNativeThread::Join()
{
    if (!m_handle) {
        return;
    }
    pthread_join(m_handle->thread, nullptr);
    m_handle.reset();
}

bool CNativeThread::IsStarted() const
{
    return m_handle != nullptr;
}

int ActiveProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&set));
}

} // namespace Os
