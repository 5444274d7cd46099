// Writes clips as 16-bit PCM WAV files (the "write every sound" tool and listening checks).
// Samples are clamped to [-1, 1] and rounded to the nearest 16-bit value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_clip.h"

namespace engine {

// The complete file contents: 44-byte RIFF header followed by the PCM data.
std::vector<uint8_t> encodeWav(const AudioClip& clip);
// False (with a reason in *error when given) if the file cannot be written.
bool writeWav(const AudioClip& clip, const std::string& path, std::string* error = nullptr);

}  // namespace engine
