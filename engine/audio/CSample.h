// Sample handles: plain values that name a sample of the sound back end by a
// process-wide unique id. Copying or destroying one never affects the sample.
#pragma once

namespace Audio {

class CSample {
public:
    // Takes the next id (0, 1, 2, ... for the whole run). Thread-safe.
    CSample();
    virtual ~CSample() = default;
    CSample(const CSample&) = default;
    CSample& operator=(const CSample&) = default;

    int GetId() const { return m_id; }

private:
    int m_id;
};

// A listener-relative buffered sample (clicks, voices, jingles).
class CSample2D : public CSample {};
// A positioned buffered sample (sounds on the map).
class CSample3D : public CSample {};
// A streamed sample (music).
class CSampleStream : public CSample {};

} // namespace Audio
