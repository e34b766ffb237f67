// Owns one OpenAL object name (a source or a buffer) and deletes it with the
// object. Deleting without a current context is ignored by OpenAL.
#pragma once

#include <AL/al.h>

namespace Audio {

template <void(AL_APIENTRY* Generate)(ALsizei, ALuint*), void(AL_APIENTRY* Delete)(ALsizei, const ALuint*)>
class CAlName {
public:
    CAlName() = default;
    ~CAlName() { Reset(); }
    CAlName(const CAlName&) = delete;
    CAlName& operator=(const CAlName&) = delete;
    CAlName(CAlName&& other) noexcept
        : m_name(other.m_name)
    {
        other.m_name = 0;
    }
    CAlName& operator=(CAlName&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_name = other.m_name;
            other.m_name = 0;
        }
        return *this;
    }

    // False (and no name) on an OpenAL error; clears the error state first.
    bool Create()
    {
        Reset();
        alGetError();
        ALuint name = 0;
        Generate(1, &name);
        if (alGetError() != AL_NO_ERROR) {
            return false;
        }
        m_name = name;
        return true;
    }

    void Reset()
    {
        if (m_name != 0) {
            Delete(1, &m_name);
            m_name = 0;
        }
    }

    ALuint Get() const { return m_name; }
    explicit operator bool() const { return m_name != 0; }

private:
    ALuint m_name = 0;
};

using CAlSource = CAlName<alGenSources, alDeleteSources>;
using CAlBuffer = CAlName<alGenBuffers, alDeleteBuffers>;

} // namespace Audio
