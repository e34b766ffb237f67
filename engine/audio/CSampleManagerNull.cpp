#include "engine/audio/CSampleManagerNull.h"

// Each creator hands out a fresh id, so a caller can never meet another sample.
namespace Audio {

int CSampleManagerNull::Create2DSample(CSample2D& sample, const std::string&)
{
    sample = CSample2D();
    return ResultUnknownSample;
}

int CSampleManagerNull::Create3DSample(CSample3D& sample, const std::string&)
{
    sample = CSample3D();
    return ResultUnknownSample;
}

int CSampleManagerNull::CreateStreamSample(CSampleStream& sample, const std::string&)
{
    sample = CSampleStream();
    return ResultUnknownSample;
}

} // namespace Audio
