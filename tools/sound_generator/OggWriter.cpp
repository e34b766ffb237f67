/*
 * Encodes float samples to an Ogg Vorbis file through libvorbisenc. WriteOgg opens the file, lets
 * CEncoder write the three header packets, hands over the samples in blocks and finally submits
 * zero frames to end the stream. Inside CEncoder, samples become analysis blocks, blocks become
 * packets and packets become pages, which are the only thing written to the file. Start must
 * succeed before the first Submit, because the later calls use the state it sets up.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <fstream>

namespace {

constexpr int StreamSerial = 0x4B4F5256;
constexpr float Quality = 0.3f;
// Frames per Submit call, a frame being one sample for each channel. It bounds the analysis buffer
// that is requested at a time.
constexpr int FramesPerBlock = 1024;

// The encoder's C state, torn down in reverse order of its set-up.
class CEncoder {
public:
    // These two initialisations cannot fail, so they need no ready flag and the destructor clears
    // both unconditionally.
    CEncoder()
    {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
    }
    ~CEncoder()
    {
        // The flags let a half-finished Start be torn down: only the parts that were really set up
        // are cleared.
        if (m_streamReady) {
            ogg_stream_clear(&m_stream);
        }
        if (m_blockReady) {
            vorbis_block_clear(&m_block);
        }
        if (m_dspReady) {
            vorbis_dsp_clear(&m_dsp);
        }
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }
    // The structures hold pointers to memory owned by the libraries, and the block points to the
    // DSP state. A copy would free the same memory twice.
    CEncoder(const CEncoder&) = delete;
    CEncoder& operator=(const CEncoder&) = delete;

    bool Start(int channels, int rate, std::ofstream& file)
    {
        if (vorbis_encode_init_vbr(&m_info, channels, rate, Quality) != 0) {
            return false;
        }
        // Each step runs only if the one before it succeeded, so m_streamReady alone tells whether
        // the whole chain stands.
        m_dspReady = vorbis_analysis_init(&m_dsp, &m_info) == 0;
        m_blockReady = m_dspReady && vorbis_block_init(&m_dsp, &m_block) == 0;
        m_streamReady = m_blockReady && ogg_stream_init(&m_stream, StreamSerial) == 0;
        if (!m_streamReady) {
            return false;
        }
        ogg_packet header;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks);
        // A Vorbis decoder expects these packets in exactly this order: identification, comments,
        // codebooks.
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        // The headers end on a page of their own, as the Ogg Vorbis format requires.
        while (ogg_stream_flush(&m_stream, &page) != 0) {
            WritePage(page, file);
        }
        return true;
    }

    // frames 0 ends the stream.
    void Submit(const float* interleaved, int frames, int channels, std::ofstream& file)
    {
        // The library's buffer has one array per channel, so interleaved stereo L0 R0 L1 R1 is
        // split into L0 L1 and R0 R1.
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&m_dsp, frames);
            for (int i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = interleaved[i * channels + c];
                }
            }
        }
        // Must follow the filling of the buffer. A count of 0 tells the library that the input is
        // over, so it releases what it still holds back.
        vorbis_analysis_wrote(&m_dsp, frames);
        Drain(file, frames == 0);
    }

private:
    void Drain(std::ofstream& file, bool last)
    {
        // One Submit may yield no block or several, because the encoder chooses its own block
        // sizes; hence loops at each stage.
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0) {
                    WritePage(page, file);
                }
            }
        }
        ogg_page page;
        // pageout hands out only pages that are full enough. At the end, flush forces out the
        // rest, which would otherwise be lost.
        while (last && ogg_stream_flush(&m_stream, &page) != 0) {
            WritePage(page, file);
        }
    }

    static void WritePage(const ogg_page& page, std::ofstream& file)
    {
        file.write(reinterpret_cast<const char*>(page.header), page.header_len);
        file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    bool m_dspReady = false;
    bool m_blockReady = false;
    bool m_streamReady = false;
};

} // namespace

bool WriteOgg(const std::string& path, const SAudio& audio)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    CEncoder encoder;
    if (!file || !encoder.Start(audio.channels, audio.rate, file)) {
        return false;
    }
    // Samples are counted over all channels: 88200 stereo samples are 44100 frames.
    const int frames = static_cast<int>(audio.samples.size()) / audio.channels;
    for (int done = 0; done < frames; done += FramesPerBlock) {
        // The last block takes what remains: 2500 frames go out as 1024, 1024 and 452.
        const int count = frames - done < FramesPerBlock ? frames - done : FramesPerBlock;
        encoder.Submit(audio.samples.data() + static_cast<size_t>(done) * audio.channels, count, audio.channels, file);
    }
    encoder.Submit(nullptr, 0, audio.channels, file);
    // A stream keeps its error state, so a write that failed on an earlier page still shows here.
    return static_cast<bool>(file);
}
