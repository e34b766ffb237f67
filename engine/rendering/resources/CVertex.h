// Pointers to one vertex's attributes inside its buffer (null when absent).
#pragma once

#include "engine/rendering/resources/CVertexFormat.h"

struct CVertex {
    float* position = nullptr;
    float* normal = nullptr;
    float* colors[2] = {nullptr, nullptr};
    float* texCoords[3] = {nullptr, nullptr, nullptr};
    unsigned char* data = nullptr; // the vertex's first byte
    CVertexFormat format;
    int size = 0; // bytes
};
