// RIFF/WAVE output, written byte by byte in little-endian order whatever the host.
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Builds a whole WAV file in memory and then writes it to disk in one call. Both Write overloads
// check their input and hand 16-bit samples to WritePcm, the float one after converting them.
// WritePcm lays down a 44-byte header and the data through the Put helpers, and only then opens
// the file. The sizes are known before the first byte, so the header needs no patching.
void Put16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

// Low half first, so 0x11223344 comes out as 44 33 22 11.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Copies exactly four characters and no terminator, which is why "fmt " carries a trailing space.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WavWriter::Write(const std::string& path, const AudioClip& clip) {
    if (clip.empty()) {
        LogError("WavWriter: clip '%s' is empty; %s is not written", clip.name().c_str(), path.c_str());
        return false;
    }
    return WritePcm(path, clip.pcm().data(), clip.samples(), clip.channels(), clip.frequency());
}

bool WavWriter::Write(const std::string& path, const float* samples, int frames, int channels,
                      int sampleRate) {
    if (!samples || frames <= 0 || channels < 1 || channels > 2 || sampleRate <= 0) {
        LogError("WavWriter: nothing sensible to write to %s (%d frames, %d channels, %d Hz)", path.c_str(),
                 frames, channels, sampleRate);
        return false;
    }
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        float s = samples[i];
        // NaN would pass through clamp and has no defined rounding, so it becomes silence;
        // infinities do too, rather than full scale.
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<std::int16_t>(std::lround(s * AudioClip::PCM_FULL_SCALE));
    }
    return WritePcm(path, pcm.data(), frames, channels, sampleRate);
}

bool WavWriter::WritePcm(const std::string& path, const std::int16_t* samples, int frames, int channels,
                         int sampleRate) {
    const auto count = static_cast<std::uint32_t>(frames) * static_cast<std::uint32_t>(channels);
    const std::uint32_t dataBytes = count * 2;
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 stereo
    // frames give 400 data bytes and 436 here.
    Put32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1); // integer PCM
    Put16(bytes, static_cast<std::uint32_t>(channels));
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(bytes, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(bytes, static_cast<std::uint32_t>(channels * 2));
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataBytes);
    for (std::uint32_t i = 0; i < count; ++i)
        Put16(bytes, static_cast<std::uint16_t>(samples[i]));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        LogError("WavWriter: cannot open %s for writing", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes what stdio still buffers, so a full disk may show only here; it also runs
    // after a short write, to release the handle.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        LogError("WavWriter: writing %s failed", path.c_str());
        return false;
    }
    return true;
}

} // namespace platform
