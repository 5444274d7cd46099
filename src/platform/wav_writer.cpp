/*
 * Builds the whole WAV image in memory, then writes it out in one go. Sizes are computed from the
 * clip before any bytes are appended, so the order of the put calls is the file layout.
 */
#include "platform/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Low byte first, as RIFF requires on any host: 0x1234 goes out as 34 12.
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
    // A count of 0 or less is treated as mono, which keeps block align and byte rate above zero.
    const uint16_t channels = static_cast<uint16_t>(std::max(1, clip.channels));
    const uint32_t dataBytes = static_cast<uint32_t>(clip.frames() * channels * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Excludes this tag and size field (44 - 8 = 36): 100 data bytes give 136.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);  // PCM format chunk size
    put16(out, 1);   // PCM
    put16(out, channels);
    put32(out, kAudioSampleRate);
    put32(out, kAudioSampleRate * channels * 2u);  // byte rate
    put16(out, static_cast<uint16_t>(channels * 2));  // block align
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (size_t i = 0; i < clip.frames() * channels; ++i) put16(out, static_cast<uint16_t>(clip.samples[i]));
    return out;
}

bool writeWav(const AudioClip& clip, const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes = encodeWav(clip);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so the file is closed even after a short write; a failed final flush
    // also counts as failure.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok && error) *error = path + ": write failed";
    return ok;
}

}  // namespace engine
