// The real desktop binary in a virtual screen: a scripted autopilot run writes its screenshots, which
// show the theme's sky and the path; without a sound card it plays on silently; without a display it says
// so in one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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
    Rgb camera, path;
};

std::vector<ThemeColours> LoadThemes() {
    const char* env = std::getenv("QF_ASSETS");
    std::ifstream in(std::string(env && *env ? env : QF_SOURCE_ASSETS) + "/themes.json");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<ThemeColours> out;
    if (j.is_discarded() || !j.contains("themes")) return out;
    for (const auto& t : j["themes"])
        out.push_back({t.value("name", ""), FromHex(t.value("camera", "")), FromHex(t.value("path", ""))});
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
    if (posix_spawn(&pid, QF_DESKTOP_BINARY, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream err(errPath);
    std::stringstream ss;
    ss << err.rdbuf();
    out.stderrText = ss.str();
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
    std::string m_dir;
};

TEST_F(DesktopSmokeTest, AScriptedRunWritesTheWindowsFramesWithSkyAndPath) {
    const Outcome run =
        RunDesktop({"--autopilot", "perfect", "--seed", "1", "--screenshot-at", "1,3", "--exit-after", "4",
                    "--out", m_dir + "/shots", "--data", m_dir + "/data"},
                   m_dir, {"ALSOFT_DRIVERS=null"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::vector<ThemeColours> themes = LoadThemes();
    ASSERT_FALSE(themes.empty());

    for (const char* name : {"quillfen-1s.png", "quillfen-3s.png"}) {
        SCOPED_TRACE(name);
        Image img;
        ASSERT_TRUE(LoadPng(m_dir + "/shots/" + name, img));
        EXPECT_EQ(img.width, 540);
        EXPECT_EQ(img.height, 960);

        // The sky: the top rows are one theme's camera colour.
        const Rgb sky = img.At(img.width / 2, 4);
        const ThemeColours* theme = nullptr;
        for (const ThemeColours& t : themes)
            if (t.camera.Distance(sky) <= 3) theme = &t;
        ASSERT_NE(theme, nullptr) << "sky " << sky.r << "," << sky.g << "," << sky.b << " is no theme's";
        int skyPixels = 0;
        for (int y = 0; y < img.height / 10; ++y)
            for (int x = 0; x < img.width; x += 4)
                skyPixels += img.At(x, y).Distance(theme->camera) <= 3 ? 1 : 0;
        EXPECT_GT(skyPixels, (img.height / 10) * (img.width / 4) * 9 / 10);

#ifdef QF_DESKTOP_DRAWS_WORLD
        // The path: the lower half holds pixels of the theme's path colour.
        int pathPixels = 0;
        for (int y = img.height / 2; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                pathPixels += img.At(x, y).Distance(theme->path) <= 24 ? 1 : 0;
        EXPECT_GT(pathPixels, 500) << "theme " << theme->name;
#else
        std::printf("the path is not checked: this build's window draws no world yet\n");
#endif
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

TEST_F(DesktopSmokeTest, WithoutADisplayItNamesTheHeadlessWayInOneLine) {
    const Outcome run = RunDesktop({"--autopilot", "perfect", "--exit-after", "1"}, m_dir, {}, true);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(CountLines(run.stderrText, ""), 1) << run.stderrText;
    EXPECT_NE(run.stderrText.find("no display available"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("./quillfen demo"), std::string::npos) << run.stderrText;
}

} // namespace
