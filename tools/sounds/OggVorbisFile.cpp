#include "tools/sounds/OggVorbisFile.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"

namespace sounds {

namespace {

// A fixed stream serial number keeps the output the same from one build to the next.
constexpr int STREAM_SERIAL = 0x46484F4C;
constexpr int ENCODE_BLOCK = 1024;

/// The libvorbis and libogg encoder state of one stream, released in reverse order.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streamStarted) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Start(int sampleRate) {
        if (vorbis_encode_init_vbr(&info, 1, sampleRate, OggVorbisFile::QUALITY) != 0 ||
            vorbis_analysis_init(&dsp, &info) != 0) {
            return false;
        }
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, STREAM_SERIAL);
        streamStarted = true;
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // The headers end on a page of their own, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            Append(page);
        }
        return true;
    }

    /// Encodes samples; an empty span ends the stream.
    void Write(std::span<const std::int16_t> samples) {
        if (!samples.empty()) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                buffer[0][i] = static_cast<float>(samples[i]) / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(page);
                }
            }
        }
    }

    void Finish() {
        Write({});
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            Append(page);
        }
    }

    const std::vector<unsigned char>& Bytes() const { return bytes; }

private:
    void Append(const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool streamStarted = false;
    std::vector<unsigned char> bytes;
};

}  // namespace

bool OggVorbisFile::WriteMono16(const std::filesystem::path& path,
                                std::span<const std::int16_t> samples, int sampleRate) {
    Encoder encoder;
    if (!encoder.Start(sampleRate)) {
        engine::Log::Error("Cannot encode sound clip \"" + path.string() + "\" at " +
                           std::to_string(sampleRate) + " Hz");
        return false;
    }
    for (std::size_t start = 0; start < samples.size(); start += ENCODE_BLOCK) {
        encoder.Write(
            samples.subspan(start, std::min<std::size_t>(ENCODE_BLOCK, samples.size() - start)));
    }
    encoder.Finish();
    const engine::SafeFile::WriteResult written = engine::SafeFile::WriteAtomically(
        path, std::as_bytes(std::span(encoder.Bytes())), {.tempSuffix = ".partial"});
    if (!written.Ok()) {
        engine::Log::Error("Cannot write sound clip \"" + path.string() +
                           "\": " + written.Describe());
        return false;
    }
    return true;
}

}  // namespace sounds
