// A shared library loaded by name, as the install switches look up their
// helper. A missing library is a null result, never a crash.
#pragma once

#include <memory>
#include <string>

namespace Os {

class CSharedLibrary {
public:
    // Loads the library as the dynamic loader finds it; null when it cannot.
    static std::unique_ptr<CSharedLibrary> Open(const std::string& name);

    ~CSharedLibrary();
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;

    // The address of an exported symbol, null when there is none.
    void* Find(const std::string& symbol) const;

    // A function of the library as the caller declares it.
    template <typename Function>
    Function FindFunction(const std::string& symbol) const
    {
        return reinterpret_cast<Function>(Find(symbol));
    }

private:
    explicit CSharedLibrary(void* handle)
        : m_handle(handle)
    {}

    void* m_handle;
};

} // namespace Os
