// One named value for a shader program: floats, a matrix or a texture.
#pragma once

#include "engine/core/CSmartPointer.h"

namespace Rendering {
class CTexture;
}

class CEffectParameter {
public:
    // Value kinds: 0 unset, 1..4 that many floats, 6 a row-major 4x4 matrix, 7 a texture.
    enum : int {
        KindUnset = 0,
        KindMatrix = 6,
        KindTexture = 7
    };
    static constexpr int NameCapacity = 64; // 63 characters and the terminator

    CEffectParameter();
    // Names longer than 63 characters are cut.
    explicit CEffectParameter(const char* name);
    ~CEffectParameter();
    CEffectParameter(const CEffectParameter& other);
    CEffectParameter& operator=(const CEffectParameter& other);

    void SetVector2(const float* values);
    void SetVector4(const float* values);
    void SetMatrix(const float* rowMajor);
    void SetTexture(Rendering::CTexture* texture);
    // The kind and the value (the texture reference for kind 7); the name stays.
    void CopyValue(const CEffectParameter& other);

    const char* GetName() const { return m_name; }
    int GetKind() const { return m_kind; }
    const float* GetValue() const { return m_value; }
    Rendering::CTexture* GetTexture() const { return m_texture.Get(); }

private:
    void SetFloats(int kind, const float* values, int count);

    char m_name[NameCapacity];
    int m_kind = KindUnset;
    float m_value[16];
    Service::CSmartPointer<Rendering::CTexture> m_texture;
};
