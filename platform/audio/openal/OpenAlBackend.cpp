// Streaming to OpenAL: one source, a ring of buffers, silence first, restart when the queue ran dry.
#include "platform/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}

// Opening the default device on a machine without a sound card makes ALSA and OpenAL print a dozen lines
// to stderr before they give up. The audio system reports the outcome in one line of its own, so their
// chatter is kept away from the terminal for the length of this one call (at start-up, before other
// threads run).
ALCdevice* OpenDefaultDeviceQuietly() {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && sink >= 0) {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
    }
    if (sink >= 0) close(sink);
    if (saved >= 0) close(saved);
    return device;
}

} // namespace

OpenAlBackend::~OpenAlBackend() {
    Close();
}

bool OpenAlBackend::Open(int sampleRate, int maxFrames) {
    Close();
    if (sampleRate <= 0 || maxFrames <= 0) {
        LogError("audio: OpenAL asked for %d Hz in blocks of %d frames; staying silent", sampleRate,
                 maxFrames);
        return false;
    }
    m_device = OpenDefaultDeviceQuietly();
    if (!m_device) return false;
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    m_context = alcCreateContext(Device(m_device), attributes);
    if (!m_context || alcMakeContextCurrent(Context(m_context)) != ALC_TRUE) {
        LogError("audio: OpenAL opened '%s' but could not make a context", deviceName());
        Close();
        return false;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    alGenBuffers(BUFFER_COUNT, m_buffers.data());
    if (alGetError() != AL_NO_ERROR || source == 0) {
        LogError("audio: OpenAL could not make its source and buffers");
        if (source) alDeleteSources(1, &source);
        Close();
        return false;
    }
    m_source = source;
    // The stream is the final stereo mix: no position, no distance model.
    alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.0f);

    m_float = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    m_format = m_float ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_STEREO16;
    m_sampleRate = sampleRate;
    m_maxFrames = maxFrames;
    m_pcm16.assign(m_float ? 0 : static_cast<std::size_t>(2 * maxFrames), 0);
    m_freeCount = BUFFER_COUNT;
    std::copy(m_buffers.begin(), m_buffers.end(), m_free.begin());

    // About three frames at 60 Hz of silence ahead of the first real block.
    m_leadFrames = std::max(1, std::min(maxFrames, sampleRate / 60));
    m_silence.assign(static_cast<std::size_t>(2 * m_leadFrames), 0.0f);
    for (int i = 0; i < LEAD_BLOCKS; ++i)
        QueueBlock(m_silence.data(), m_leadFrames);
    alSourcePlay(m_source);
    Log("audio: OpenAL on '%s', %d Hz, %s samples", deviceName(), sampleRate, m_float ? "float" : "16-bit");
    return true;
}

void OpenAlBackend::Close() {
    if (m_source) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
        alDeleteBuffers(BUFFER_COUNT, m_buffers.data());
        m_source = 0;
        m_buffers.fill(0);
        m_freeCount = 0;
    }
    if (m_context) {
        if (alcGetCurrentContext() == Context(m_context)) alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context(m_context));
        m_context = nullptr;
    }
    if (m_device) {
        alcCloseDevice(Device(m_device));
        m_device = nullptr;
    }
}

const char* OpenAlBackend::deviceName() const {
    if (!m_device) return "none";
    const ALCchar* name = alcGetString(Device(m_device), ALC_DEVICE_SPECIFIER);
    return name ? name : "unnamed";
}

int OpenAlBackend::queuedBuffers() const {
    if (!m_source) return 0;
    ALint queued = 0, processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    return queued - processed;
}

bool OpenAlBackend::playing() const {
    if (!m_source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlBackend::Reclaim() {
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && m_freeCount < BUFFER_COUNT) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_free[static_cast<std::size_t>(m_freeCount++)] = buffer;
    }
}

bool OpenAlBackend::QueueBlock(const float* samples, int frames) {
    if (m_freeCount == 0) return false;
    const ALuint buffer = m_free[static_cast<std::size_t>(--m_freeCount)];
    const int count = 2 * frames;
    if (m_float) {
        alBufferData(buffer, m_format, samples, static_cast<ALsizei>(count * sizeof(float)), m_sampleRate);
    } else {
        for (int i = 0; i < count; ++i) {
            const float s = std::clamp(samples[i], -1.0f, 1.0f);
            m_pcm16[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(s * 32767.0f);
        }
        alBufferData(buffer, m_format, m_pcm16.data(), static_cast<ALsizei>(count * sizeof(std::int16_t)),
                     m_sampleRate);
    }
    alSourceQueueBuffers(m_source, 1, &buffer);
    return true;
}

void OpenAlBackend::Submit(const float* samples, int frames) {
    if (!m_source || !samples || frames <= 0) return;
    frames = std::min(frames, m_maxFrames);
    Reclaim();
    ALint state = AL_PLAYING;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    const bool ranDry = state != AL_PLAYING;
    if (ranDry) {
        // After a long hitch: the lead of silence goes back in front, so the restart does not starve again.
        ++m_restarts;
        for (int i = 0; i < LEAD_BLOCKS - 1; ++i)
            QueueBlock(m_silence.data(), m_leadFrames);
    }
    // Every buffer still queued: the device is far behind the host's clock; this block is let go.
    if (!QueueBlock(samples, frames)) ++m_dropped;
    if (ranDry) alSourcePlay(m_source);
}

} // namespace platform
