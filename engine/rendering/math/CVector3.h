// Three floats: node translations, camera positions and axes, sound positions.
#pragma once

struct CVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
