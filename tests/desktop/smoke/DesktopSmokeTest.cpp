// The real desktop binary in a virtual screen: a scripted autopilot run writes its screenshots, which
// show the theme's sky over the title and the path of the run; without a sound card it plays on silently;
// without a display it says so in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

extern char** environ;

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Distance(const Rgb& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
};

Rgb FromHex(const std::string& hex) {
    Rgb c;
    if (hex.size() >= 7 && hex[0] == '#') {
        c.r = std::stoi(hex.substr(1, 2), nullptr, 16);
        c.g = std::stoi(hex.substr(3, 2), nullptr, 16);
        c.b = std::stoi(hex.substr(5, 2), nullptr, 16);
    }
    return c;
}

struct ThemeColours {
    std::string name;
    Rgb camera, path, fog;
};

struct Themes {
    std::vector<ThemeColours> all;
    // The theme of a fresh game.
    std::string current;
};

Themes LoadThemes() {
    const char* env = std::getenv("QF_ASSETS");
    std::ifstream in(std::string(env && *env ? env : QF_SOURCE_ASSETS) + "/themes.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    Themes out;
    if (j.is_discarded() || !j.contains("themes")) return out;
    out.current = j.value("current", "");
    for (const auto& t : j["themes"])
        out.all.push_back({t.value("name", ""), FromHex(t.value("camera", "")), FromHex(t.value("path", "")),
                           FromHex(t.value("fog", ""))});
    return out;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool LoadPng(const std::string& path, Image& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data,
                   data + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
    stbi_image_free(data);
    return true;
}

struct Outcome {
    int status = -1;
    std::string stderrText;
};

// Runs the desktop binary with `args`; `env` replaces the environment when not empty.
Outcome RunDesktop(const std::vector<std::string>& args, const std::string& dir,
                   const std::vector<std::string>& extraEnv, bool withoutDisplay = false) {
    std::vector<std::string> argStore = {QF_DESKTOP_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        if (withoutDisplay && (var.rfind("DISPLAY=", 0) == 0 || var.rfind("WAYLAND_DISPLAY=", 0) == 0))
            continue;
        if (var.rfind("ALSOFT_", 0) == 0) continue;
        // A variable the caller sets replaces the inherited one (getenv finds the first).
        bool replaced = false;
        for (const std::string& extra : extraEnv)
            replaced = replaced || var.compare(0, var.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (replaced) continue;
        envStore.push_back(var);
    }
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string errPath = dir + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    Outcome out;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QF_DESKTOP_BINARY, &actions, nullptr, argv.data(), envp.data());
    if (spawned == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream err(errPath);
    std::stringstream ss;
    ss << err.rdbuf();
    out.stderrText =
        spawned == 0 ? ss.str() : std::string("could not start the binary: ") + std::strerror(spawned);
    return out;
}

int CountLines(const std::string& text, const char* fragment) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

class DesktopSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qf-desktop-smoke-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};

// Pixels within `tolerance` of `colour` in the rows [y0, y1) (row 0 is the top of the picture).
int CountNear(const Image& img, const Rgb& colour, int tolerance, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x)
            n += img.At(x, y).Distance(colour) <= tolerance ? 1 : 0;
    return n;
}

// A face of `base` colour under the light: the colour scaled by a brightness between 0.7 and 1.3 (each
// channel held at 255), within a small tolerance.
bool LitShadeOf(const Rgb& pixel, const Rgb& base) {
    constexpr int TOLERANCE = 10;
    auto litBy = [&](int percent) {
        if (percent < 70 || percent > 130) return false;
        auto lit = [&](int c) { return std::min(255, c * percent / 100); };
        return pixel.Distance({lit(base.r), lit(base.g), lit(base.b)}) <= TOLERANCE;
    };
    // Washed out to white by a bright light.
    if (litBy(130)) return true;
    // Otherwise the brightest channel that is not held at 255 tells the brightness.
    int from = 0, to = 0;
    for (const auto& [p, b] :
         {std::pair{pixel.r, base.r}, std::pair{pixel.g, base.g}, std::pair{pixel.b, base.b}})
        if (p < 250 && b > from) from = b, to = p;
    if (from == 0) return false;
    const int guess = to * 100 / from;
    for (int d = -3; d <= 3; ++d)
        if (litBy(guess + d)) return true;
    return false;
}

// The path as the window shows it: its colour under the light, and farther away mixed with the fog (up
// to 70 % of it).
bool PathShadeOf(const Rgb& pixel, const ThemeColours& theme) {
    for (int fog = 0; fog <= 70; fog += 5) {
        auto unfog = [&](int p, int f) { return std::clamp((100 * p - fog * f) / (100 - fog), 0, 255); };
        const Rgb clear{unfog(pixel.r, theme.fog.r), unfog(pixel.g, theme.fog.g),
                        unfog(pixel.b, theme.fog.b)};
        if (LitShadeOf(clear, theme.path)) return true;
    }
    return false;
}

// Path pixels in the rows [y0, y1), looked for on every other pixel of every other row.
int CountPath(const Image& img, const ThemeColours& theme, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = 0; x < img.width; x += 2)
            n += PathShadeOf(img.At(x, y), theme) ? 1 : 0;
    return n;
}

// The most pixels of one theme's path colour in the lower half.
int PathPixelsBelow(const Image& img, const std::vector<ThemeColours>& themes) {
    int best = 0;
    for (const ThemeColours& t : themes)
        best = std::max(best, CountPath(img, t, img.height / 2, img.height));
    return best;
}

TEST_F(DesktopSmokeTest, AScriptedRunWritesTheWindowsFramesWithSkyAndPath) {
    const Outcome run =
        RunDesktop({"--autopilot", "perfect", "--seed", "1", "--screenshot-at", "0.3,1.5,3", "--exit-after",
                    "4", "--out", m_dir + "/shots", "--data", m_dir + "/data"},
                   m_dir, {"ALSOFT_DRIVERS=null"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Themes themes = LoadThemes();
    ASSERT_FALSE(themes.all.empty());
    const ThemeColours* first = nullptr;
    for (const ThemeColours& t : themes.all)
        if (t.name == themes.current) first = &t;
    ASSERT_NE(first, nullptr) << "no current theme in themes.json";

    Image title;
    ASSERT_TRUE(LoadPng(m_dir + "/shots/quillfen-0.3s.png", title));
    EXPECT_EQ(title.width, 540);
    EXPECT_EQ(title.height, 960);
    // The start menu: the sky behind it is the fresh game's (a good share of the upper half, whatever the
    // title, the path and the menu cover); its path shows in the lower half.
    const int half = title.height / 2;
    EXPECT_GT(CountNear(title, first->camera, 3, 0, half), half * title.width / 5)
        << "the sky is not " << first->name << "'s";
    EXPECT_GT(CountPath(title, *first, title.height / 2, title.height), 150);

    // The run: the path of a theme in the lower half, and a picture that moved on from the title.
    for (const char* name : {"quillfen-1.5s.png", "quillfen-3s.png"}) {
        SCOPED_TRACE(name);
        Image img;
        ASSERT_TRUE(LoadPng(m_dir + "/shots/" + name, img));
        ASSERT_EQ(img.width, 540);
        ASSERT_EQ(img.height, 960);
        EXPECT_GT(PathPixelsBelow(img, themes.all), 150);
        int changed = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                changed += img.At(x, y).Distance(title.At(x, y)) > 8 ? 1 : 0;
        EXPECT_GT(changed, img.width * img.height / 10);
    }
}

TEST_F(DesktopSmokeTest, WithoutASoundDeviceItPlaysOnSilentlyWithOneLine) {
    const Outcome run = RunDesktop({"--autopilot", "perfect", "--exit-after", "1", "--data", m_dir + "/data"},
                                   m_dir, {"ALSOFT_DRIVERS=no-such-driver"});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(CountLines(run.stderrText, "audio:"), 1) << run.stderrText;
    EXPECT_EQ(CountLines(run.stderrText, "without sound"), 1) << run.stderrText;
    EXPECT_EQ(CountLines(run.stderrText, "ALSA"), 0) << run.stderrText;
}

// A scripted session never touches the player's saves: without --data it plays in a folder of its own,
// says so in one line, and removes it at the end unless asked to keep it (then it holds the log).
TEST_F(DesktopSmokeTest, AScriptedRunKeepsThePlayersDataApart) {
    const std::vector<std::string> env = {"XDG_DATA_HOME=" + m_dir + "/xdg", "HOME=" + m_dir + "/home"};
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "--keep-data" : "removed");
        std::vector<std::string> args = {"--autopilot", "perfect", "--exit-after", "2"};
        if (keep) args.push_back("--keep-data");
        const Outcome run = RunDesktop(args, m_dir, env);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        EXPECT_FALSE(std::filesystem::exists(m_dir + "/xdg/quillfen")) << run.stderrText;
        EXPECT_FALSE(std::filesystem::exists(m_dir + "/home/.local")) << run.stderrText;
        ASSERT_EQ(CountLines(run.stderrText, "a scripted run: its data is in "), 1) << run.stderrText;
        const std::size_t at = run.stderrText.find(" is in ") + 7;
        const std::string folder = run.stderrText.substr(at, run.stderrText.find(' ', at) - at);
        EXPECT_EQ(std::filesystem::exists(folder), keep) << folder;
        if (keep) {
            std::ifstream log(folder + "/quillfen.log");
            std::stringstream text;
            text << log.rdbuf();
            EXPECT_NE(text.str().find("[info] desktop: "), std::string::npos)
                << "the log has the whole story";
            std::filesystem::remove_all(folder);
        }
    }
}

TEST_F(DesktopSmokeTest, AUsageErrorNamesTheCommandTypedInOneLine) {
    const Outcome run = RunDesktop({"--seed", "minus one"}, m_dir, {});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(CountLines(run.stderrText, ""), 1) << run.stderrText;
    EXPECT_EQ(run.stderrText.rfind("./quillfen play: --seed takes a whole number from 0 to ", 0), 0u)
        << run.stderrText;
    EXPECT_NE(run.stderrText.find("./quillfen help play"), std::string::npos) << run.stderrText;
}

TEST_F(DesktopSmokeTest, WithoutADisplayItNamesTheHeadlessWayInOneLine) {
    const Outcome run = RunDesktop({"--autopilot", "perfect", "--exit-after", "1"}, m_dir, {}, true);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(CountLines(run.stderrText, ""), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("no display available"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("./quillfen demo"), std::string::npos) << run.stderrText;
}

} // namespace
