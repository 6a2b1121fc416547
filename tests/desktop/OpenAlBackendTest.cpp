// The OpenAL stream, heard through OpenAL Soft's wave writer: the mix arrives in order after a lead of
// silence, a device that fell behind drops blocks, and one that ran dry starts again.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Plays known samples through OpenAlBackend into a wave file, then reads the file back and
// measures it. The suite setup must run before a backend is opened, since it points OpenAL Soft at
// the wave writer through the environment. The first test feeds a tone, lets it play out, closes
// the backend and analyses what ReadWav returns. The others work from the backend's own state and
// counters, or from the log, and never open the file.
constexpr int RATE = 44100;
constexpr int BLOCK = 735; // one frame at 60 Hz
// One period is exactly 100 frames (44100 / 441), so the sine reaches its full peak on a sample in
// every period.
constexpr double TONE = 441.0;
constexpr double PI = 3.14159265358979323846;

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples; // interleaved
};

// Copies bytes instead of casting the pointer, as the offset need not be aligned. The result has
// the host's byte order, which matches the file's on a little-endian machine. The caller makes
// sure that the bytes exist.
std::uint32_t U32(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
std::uint16_t U16(const std::vector<char>& b, std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// Reads 16-bit or float PCM, plain or extensible.
Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    // A missing or foreign file gives an empty Wav with 0 channels, which the caller's channel
    // check then reports.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return w;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            format = U16(b, body);
            w.channels = U16(b, body + 2);
            w.rate = static_cast<int>(U32(b, body + 4));
            bits = U16(b, body + 14);
            // In the extensible layout the real format code is the first two bytes of the
            // sub-format field, 24 bytes into the chunk.
            if (format == 0xFFFE) format = U16(b, body + 24);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The stated size can exceed what the file holds, so reading stops at whichever end
            // comes first.
            const std::size_t end = std::min(b.size(), body + size);
            for (std::size_t i = body; i + bits / 8 <= end; i += static_cast<std::size_t>(bits / 8)) {
                if (format == 3 && bits == 32) {
                    float f = 0;
                    std::memcpy(&f, b.data() + i, 4);
                    w.samples.push_back(f);
                } else if (format == 1 && bits == 16) {
                    w.samples.push_back(static_cast<float>(static_cast<std::int16_t>(U16(b, i))) / 32768.0f);
                }
            }
        }
        // RIFF chunks are padded to an even length: a chunk of 5 bytes is followed by one filler
        // byte, so the next header is 6 bytes on.
        at = body + size + (size & 1u);
    }
    return w;
}

class OpenAlBackendTest : public ::testing::Test {
protected:
    // OpenAL Soft reads its configuration once per process: every case here writes to the same file.
    static void SetUpTestSuite() {
        // A writable array is required, since mkdtemp replaces the X characters in place.
        char dir[] = "/tmp/qf-openal-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        s_dir = dir;
        s_wav = std::string(dir) + "/out.wav";
        const std::string conf = std::string(dir) + "/alsoft.conf";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before OpenAL can read it.
        std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << s_wav << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    // Gives up silently after five seconds, so callers have to check the state they waited for.
    static void WaitUntil(const OpenAlBackend& b, bool (*done)(const OpenAlBackend&)) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done(b) && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(s_dir); }

    static inline std::string s_dir;
    static inline std::string s_wav;
};

TEST_F(OpenAlBackendTest, TheMixArrivesInOrderAfterALeadOfSilence) {
    OpenAlBackend backend;
    ASSERT_TRUE(backend.Open(RATE, 1024));
    EXPECT_TRUE(backend.WantsSamples());
    // 0.5 s of a tone, left and right in opposite phase, fed as the device takes it.
    std::vector<float> block(2 * BLOCK);
    // Runs on across blocks to keep the phase continuous. A block holds 7.35 periods, so starting
    // again from 0 each time would put a jump at every seam.
    long frame = 0;
    for (int k = 0; k < 30; ++k) {
        // Holds back until there is room in the queue, because a block submitted with no free
        // buffer is dropped and the check for 0 drops would fail.
        WaitUntil(backend, [](const OpenAlBackend& b) { return b.queuedBuffers() < 5; });
        for (int i = 0; i < BLOCK; ++i, ++frame) {
            const float v = 0.5f * static_cast<float>(std::sin(2.0 * PI * TONE * frame / RATE));
            block[2 * i] = v;
            block[2 * i + 1] = -v;
        }
        backend.Submit(block.data(), BLOCK);
    }
    // Lets the queued blocks play out before Close, so that the end of the tone reaches the file.
    WaitUntil(backend, [](const OpenAlBackend& b) { return !b.playing(); });
    EXPECT_EQ(backend.droppedBlocks(), 0);
    backend.Close();

    const Wav w = ReadWav(s_wav);
    ASSERT_EQ(w.channels, 2);
    ASSERT_EQ(w.rate, RATE);
    const std::size_t frames = w.samples.size() / 2;
    std::size_t first = 0;
    // The tone's own first sample is sin(0) = 0 and is skipped with the silence. The next is 0.5 *
    // sin(2 * pi / 100), about 0.031, well above the threshold.
    while (first < frames && std::fabs(w.samples[2 * first]) < 1e-3f)
        ++first;
    // At least the three frames' worth of silence came first.
    EXPECT_GE(first, static_cast<std::size_t>(3 * BLOCK));
    ASSERT_GE(frames, first + static_cast<std::size_t>(30 * BLOCK));

    // The tone, unbroken: loud in every 5 ms, opposite on the right, at its pitch.
    int crossings = 0;
    float loudest = 0.0f, quietestWindow = 1.0f, worstBalance = 0.0f;
    // One block less than was fed, which keeps the windows clear of the tone's end. A window is
    // 220 frames, or 2.2 periods, so each one should contain a full peak.
    const std::size_t span = static_cast<std::size_t>(29 * BLOCK), window = RATE / 200;
    for (std::size_t w0 = first; w0 + window <= first + span; w0 += window) {
        float peak = 0.0f;
        for (std::size_t i = w0; i < w0 + window; ++i) {
            const float l = w.samples[2 * i], r = w.samples[2 * i + 1];
            peak = std::max(peak, std::fabs(l));
            // The right channel is the negated left, so the sum of a pair should be close to 0;
            // swapped or shifted samples would show up here.
            worstBalance = std::max(worstBalance, std::fabs(l + r));
            // The first frame is left out because its predecessor belongs to the silence.
            if (i > first && (w.samples[2 * (i - 1)] < 0.0f) != (l < 0.0f)) ++crossings;
        }
        loudest = std::max(loudest, peak);
        quietestWindow = std::min(quietestWindow, peak);
    }
    EXPECT_NEAR(loudest, 0.5f, 0.02f);
    // A gap that fills a window would pull this minimum towards 0, even though the loudest peak
    // stayed right.
    EXPECT_GT(quietestWindow, 0.45f);
    EXPECT_LT(worstBalance, 0.01f);
    // Integer division first, to count only whole windows: 21315 / 220 gives 96, so 21120 frames
    // are covered and 2 * 441 * 21120 / 44100 = 422.4 crossings are expected.
    const double covered = static_cast<double>(span / window * window);
    const double expectedCrossings = 2.0 * TONE * covered / RATE;
    EXPECT_NEAR(crossings, expectedCrossings, 2.0);
}

TEST_F(OpenAlBackendTest, AFallingBehindDeviceDropsBlocksAndADryOneRestarts) {
    OpenAlBackend backend;
    ASSERT_TRUE(backend.Open(RATE, 1024));
    std::vector<float> block(2 * BLOCK, 0.25f);
    // Far more than the ring holds, at once: the ones without a buffer are let go.
    for (int k = 0; k < 3 * OpenAlBackend::BUFFER_COUNT; ++k)
        backend.Submit(block.data(), BLOCK);
    EXPECT_GT(backend.droppedBlocks(), 0);
    EXPECT_LE(backend.queuedBuffers(), OpenAlBackend::BUFFER_COUNT);
    // Dropping blocks must not count as a restart, and neither does the first start.
    EXPECT_EQ(backend.restarts(), 0);

    WaitUntil(backend, [](const OpenAlBackend& b) { return !b.playing(); });
    // Needed because the wait may have timed out; the restart check means something only once the
    // device has run dry.
    ASSERT_FALSE(backend.playing());
    backend.Submit(block.data(), BLOCK);
    EXPECT_EQ(backend.restarts(), 1);
    EXPECT_TRUE(backend.playing());
}

TEST_F(OpenAlBackendTest, RefusesAFormatItCannotPlay) {
    LogCapture log;
    OpenAlBackend backend;
    // A sample rate of 0 makes the open fail. The backend must then stay closed, ask for no
    // samples and return from Submit without reading the null pointer.
    EXPECT_FALSE(backend.Open(0, 1024));
    EXPECT_FALSE(backend.WantsSamples());
    backend.Submit(nullptr, 100); // harmless when closed
    EXPECT_TRUE(log.Contains(LogLevel::Error, "audio: OpenAL"));
}

} // namespace
} // namespace platform
