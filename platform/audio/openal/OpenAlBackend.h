// The desktop's sound device: OpenAL Soft playing the mixed stereo stream from a small ring of queued
// buffers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class OpenAlBackend : public AudioBackend {
public:
    // Buffers in the ring; with one block per frame that is a few frames of latency and room for hitches.
    static constexpr int BUFFER_COUNT = 8;
    // Blocks of silence queued on Open, so the host's frame jitter never starves the device.
    static constexpr int LEAD_BLOCKS = 3;

    OpenAlBackend() = default;
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    const char* name() const override { return "openal"; }
    // False, quietly, when there is no device (the audio system says so once and plays on silently).
    bool Open(int sampleRate, int maxFrames) override;
    void Close() override;
    bool WantsSamples() const override { return m_source != 0; }
    void Submit(const float* samples, int frames) override;

    bool isOpen() const { return m_source != 0; }
    bool floatOutput() const { return m_float; }
    // The device's name as OpenAL reports it, for the start-up log line.
    const char* deviceName() const;
    // Blocks dropped because the device fell behind, and restarts after it ran dry.
    std::int64_t droppedBlocks() const { return m_dropped; }
    std::int64_t restarts() const { return m_restarts; }
    // Buffers queued and not yet played.
    int queuedBuffers() const;
    // Whether the device is playing (false once the queue ran dry, until the next Submit).
    bool playing() const;

private:
    // Unqueues the buffers the device has played into the free list.
    void Reclaim();
    bool QueueBlock(const float* samples, int frames);

    // OpenAL's device and context, kept untyped so its headers stay out of every user.
    void* m_device = nullptr;
    void* m_context = nullptr;
    unsigned m_source = 0;
    std::array<unsigned, BUFFER_COUNT> m_buffers{};
    std::array<unsigned, BUFFER_COUNT> m_free{};
    int m_freeCount = 0;
    int m_format = 0;
    bool m_float = false;
    int m_sampleRate = 0;
    int m_maxFrames = 0;
    int m_leadFrames = 0;
    // 16-bit conversion space, made on Open.
    std::vector<std::int16_t> m_pcm16;
    std::vector<float> m_silence;
    std::int64_t m_dropped = 0;
    std::int64_t m_restarts = 0;
};

} // namespace platform
