/*
 * Stores a name and a value whose kind tells which storage counts, the float array or the texture
 * reference. The setters write the kind along with their own storage and leave the other one
 * alone. Assignment takes everything including the name, while CopyValue takes just the storage
 * that the kind selects.
 */
#include "engine/rendering/effects/CEffectParameter.h"

#include "engine/rendering/resources/CTexture.h"

#include <cstring>

CEffectParameter::CEffectParameter()
    : m_name{}
    , m_value{}
{}

CEffectParameter::CEffectParameter(const char* name)
    : CEffectParameter()
{
    // The delegated constructor has zeroed the array, so the last byte stays a terminator; strncpy
    // adds none when the name fills the limit.
    std::strncpy(m_name, name, NameCapacity - 1);
}

CEffectParameter::~CEffectParameter() = default;

CEffectParameter::CEffectParameter(const CEffectParameter& other)
    : CEffectParameter()
{
    *this = other;
}

CEffectParameter& CEffectParameter::operator=(const CEffectParameter& other)
{
    std::memcpy(m_name, other.m_name, sizeof m_name);
    m_kind = other.m_kind;
    std::memcpy(m_value, other.m_value, sizeof m_value);
    m_texture = other.m_texture;
    return *this;
}

void CEffectParameter::SetFloats(int kind, const float* values, int count)
{
    m_kind = kind;
    // Elements past count keep their old values: SetVector2 after SetMatrix replaces elements 0
    // and 1 and leaves 2 to 15.
    std::memcpy(m_value, values, sizeof(float) * static_cast<std::size_t>(count));
}

void CEffectParameter::SetVector2(const float* values)
{
    SetFloats(2, values, 2);
}

void CEffectParameter::SetVector4(const float* values)
{
    SetFloats(4, values, 4);
}

void CEffectParameter::SetMatrix(const float* rowMajor)
{
    SetFloats(KindMatrix, rowMajor, 16);
}

void CEffectParameter::SetTexture(Rendering::CTexture* texture)
{
    m_kind = KindTexture;
    m_texture = texture;
}

void CEffectParameter::CopyValue(const CEffectParameter& other)
{
    m_kind = other.m_kind;
    if (m_kind == KindTexture) {
        m_texture = other.m_texture;
    } else {
        std::memcpy(m_value, other.m_value, sizeof m_value);
    }
}
