// The per-frame advance, the mix and the source slots.
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

AudioSystem* g_current = nullptr;

} // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_backend(std::move(backend)), m_block(static_cast<std::size_t>(2 * BLOCK_FRAMES), 0.0f),
      m_limiter(OUTPUT_RATE) {
    // From here on m_backend is never null, so the other methods use it unchecked.
    if (!m_backend) m_backend = std::make_unique<NullAudioBackend>();
    if (!m_backend->Open(OUTPUT_RATE, BLOCK_FRAMES)) {
        LogWarning("audio: the '%s' device did not open; the game plays on without sound", m_backend->name());
        m_backend = std::make_unique<NullAudioBackend>();
        m_backend->Open(OUTPUT_RATE, BLOCK_FRAMES);
    }
    // Read after the fallback above, which may have replaced the back end, and kept so the
    // destructor counts out under the same flag.
    m_silentForGood = m_backend->SilentForGood();
    AudioClip::CountOutput(m_silentForGood, +1);
    g_current = this;
}

AudioSystem::~AudioSystem() {
    AudioClip::CountOutput(m_silentForGood, -1);
    Detach();
    // Sources can outlive the system, so each is told while the slots holding its settings still
    // exist.
    for (int i = 0; i < MAX_SOURCES; ++i)
        if (m_owners[static_cast<std::size_t>(i)]) m_owners[static_cast<std::size_t>(i)]->OnSystemGone();
    m_backend->Close();
    // A system made current later keeps its place; otherwise there is no current system, as an
    // earlier one is not restored.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return g_current;
}

void AudioSystem::MakeCurrent() {
    g_current = this;
}

void AudioSystem::AttachTo(Engine& engine) {
    // Leaves any earlier engine first, so the system is never a stage of two engines at once.
    Detach();
    engine.AddRealTimeStage(this);
    m_engine = &engine;
}

void AudioSystem::Detach() {
    if (m_engine) m_engine->RemoveRealTimeStage(this);
    m_engine = nullptr;
}

void AudioSystem::Run(Engine& engine) {
    Advance(engine.clock().unscaledDeltaTime());
}

void AudioSystem::Advance(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f)) return;
    if (seconds > MAX_STEP_SECONDS) {
        LogWarning("audio: a step of %g s is cut to %g s", static_cast<double>(seconds),
                   static_cast<double>(MAX_STEP_SECONDS));
        seconds = MAX_STEP_SECONDS;
    }
    // At 144 steps per second each step is worth about 306.25 frames: 306 are rendered, the rest
    // waits here, and about every fourth step renders 307.
    m_pendingFrames += static_cast<double>(seconds) * OUTPUT_RATE;
    const double whole = std::floor(m_pendingFrames);
    m_pendingFrames -= whole;
    int frames = static_cast<int>(whole);
    if (frames <= 0) return;
    if (!m_backend->WantsSamples()) {
        for (AudioPlayback& p : m_slots)
            p.Render(nullptr, frames, OUTPUT_RATE, m_masterVolume);
        m_backend->Submit(nullptr, frames);
        return;
    }
    // A long step goes out in pieces that fit m_block: 2500 frames become 1024, 1024 and 452.
    while (frames > 0) {
        const int n = std::min(frames, BLOCK_FRAMES);
        Mix(m_block.data(), n);
        m_backend->Submit(m_block.data(), n);
        frames -= n;
    }
}

void AudioSystem::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    // Voices add to what the buffer holds, so without this the previous block would sound again.
    std::fill(out, out + 2 * frames, 0.0f);
    for (AudioPlayback& p : m_slots)
        p.Render(out, frames, OUTPUT_RATE, m_masterVolume);
    // Every layer, the slide loop and a burst of effects together can pass full scale: the bus turns down.
    m_limiter.Process(out, frames);
}

void AudioSystem::SetMasterVolume(float volume) {
    // Checked before the clamp, which would let NaN through into every voice's gain.
    if (!std::isfinite(volume)) {
        LogWarning("audio: master volume is not a number; it stays %g", static_cast<double>(m_masterVolume));
        return;
    }
    m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

// Takes the lowest free slot. A non-null owner is what marks a slot as taken, and the playback
// starts from defaults.
int AudioSystem::Acquire(AudioSource* owner) {
    for (int i = 0; i < MAX_SOURCES; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (m_owners[k]) continue;
        m_owners[k] = owner;
        m_slots[k] = AudioPlayback{};
        ++m_sourceCount;
        return i;
    }
    LogError("audio: all %d sources are in use; a new one stays silent", MAX_SOURCES);
    return -1;
}

void AudioSystem::Release(int slot) {
    // Accepts the -1 of a refused Acquire; the owner test below keeps a second release from
    // lowering the count twice.
    if (slot < 0 || slot >= MAX_SOURCES) return;
    const auto k = static_cast<std::size_t>(slot);
    if (!m_owners[k]) return;
    m_owners[k] = nullptr;
    // A free slot must not go on sounding.
    m_slots[k] = AudioPlayback{};
    --m_sourceCount;
}

} // namespace platform
