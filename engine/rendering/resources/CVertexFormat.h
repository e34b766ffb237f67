// The layout of one vertex: which attributes it has, how many floats each,
// and where each starts. Attributes are interleaved in the order position,
// normal, colour 0, colour 1, texture coordinates 0, 1, 2.
#pragma once

struct CVertexFormat {
    CVertexFormat();

    // Position and colour kinds: 0 absent, 1 three floats, 2 four floats.
    void SetPosition(int kind);
    // set 0..2; kind 0 absent or 1..4 floats.
    void SetTexCoord(int set, int kind);
    // colour 0..1.
    void SetColor(int color, int kind);

    bool HasPosition() const { return positionKind != 0; }
    bool HasNormal() const { return normalKind != 0; }
    bool HasTexCoord(int set) const { return texCoordKinds[set] != 0; }
    bool HasColor(int color) const { return colorKinds[color] != 0; }
    int GetPositionFloats() const;
    int GetNormalFloats() const;
    int GetTexCoordFloats(int set) const;
    int GetColorFloats(int color) const;
    int GetTotalFloats() const;
    int ComputeStride() const { return 4 * GetTotalFloats(); }

    int positionKind = 0;
    int normalKind = 0;
    int texCoordKinds[3] = {0, 0, 0};
    int colorKinds[2] = {0, 0};
    int positionOffset = -1; // bytes within the vertex, -1 when absent
    int normalOffset = -1;
    int texCoordOffsets[3] = {-1, -1, -1};
    int colorOffsets[2] = {-1, -1};
    bool clientMemory = false; // draw from the buffer's own memory, no GL buffer

private:
    void ComputeOffsets();
};
