// Two floats; quad pivots use them as fractions of the width and height.
#pragma once

struct CVector2 {
    float x = 0.0f;
    float y = 0.0f;
};
