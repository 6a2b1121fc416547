// The desktop figures, each beside the renderer's floor measured in the same display: peak memory of the
// shipped binary over a scripted run and of the floor program, start-up from exec to the first presented
// frame (warm, and first launch with an empty shader cache and the files evicted from the page cache), and
// the frame figures of qf_render_budgets at 720 x 1280 and at 1080 x 1920 on two cores. Writes one JSON
// object for qf_budgets. This program links no GL itself, so it holds none of the driver's files in memory
// while their eviction is measured.
//   qf_desktop_figures --desktop BIN --floor BIN --frames BIN [--out FILE] [--run-seconds S] [--runs N]
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Launch {
    std::vector<std::string> argv;
    // NAME=VALUE, on top of this program's environment.
    std::vector<std::string> env;
    // CPUs the child may run on; empty for all.
    std::vector<int> cpus;
    // Collect the files the child has mapped or open once it has presented its first frame.
    bool collectFiles = false;
};

struct Outcome {
    bool ok = false;
    int status = -1;
    // From exec to the first presented frame; 0 when none was noted.
    double firstFrameMs = 0.0;
    double peakRssMb = 0.0;
    std::set<std::string> files;
};

long long ReadNs(const std::string& path) {
    std::ifstream in(path);
    long long ns = 0;
    return in >> ns ? ns : 0;
}

void CollectFiles(pid_t pid, std::set<std::string>& files) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(" (deleted)") == std::string::npos)
            files.insert(line.substr(slash));
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const fs::path target = fs::read_symlink(e.path(), ec);
        if (!ec && target.string().rfind("/", 0) == 0 && fs::is_regular_file(target, ec))
            files.insert(target);
    }
}

// Runs one child to its end. Its exec moment is taken in the child itself, just before exec, and passed up
// through a pipe; the first presented frame is noted by the child in a file.
Outcome Run(const Launch& launch, const std::string& scratch) {
    Outcome out;
    const std::string firstFrameFile = scratch + "/first-frame";
    fs::remove(firstFrameFile);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return out;
    const pid_t pid = fork();
    if (pid < 0) return out;
    if (pid == 0) {
        close(pipeFds[0]);
        // What the child prints is kept for when it fails; the figures come through files.
        const int log = open((scratch + "/child.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        if (!launch.cpus.empty()) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int c : launch.cpus)
                CPU_SET(c, &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        for (const std::string& e : launch.env)
            putenv(const_cast<char*>(e.c_str()));
        setenv("QUILLFEN_FIRST_FRAME_FILE", firstFrameFile.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : launch.argv)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const long long at = NowNs();
        if (write(pipeFds[1], &at, sizeof at) != sizeof at) _exit(126);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    long long execNs = 0;
    if (read(pipeFds[0], &execNs, sizeof execNs) != sizeof execNs) execNs = 0;
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (launch.collectFiles) {
        // Polled, and left unreaped (WNOWAIT) so its resource use is still there to read.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0) {
            if (ReadNs(firstFrameFile) > 0) {
                CollectFiles(pid, out.files);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    wait4(pid, &status, 0, &usage);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // ru_maxrss is the child's peak resident set, in kB.
    out.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const long long frameNs = ReadNs(firstFrameFile);
    if (frameNs > 0 && execNs > 0) out.firstFrameMs = static_cast<double>(frameNs - execNs) / 1e6;
    return out;
}

struct Eviction {
    double evictedMb = 0.0;
    // Pages the kernel kept (other processes map them, or they are dirty).
    double stillCachedMb = 0.0;
};

// Drops the files' pages from the page cache where the kernel allows it, and counts what stays.
Eviction Evict(const std::set<std::string>& files) {
    Eviction e;
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident;
    for (const std::string& path : files) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            e.evictedMb += static_cast<double>(st.st_size) / (1024.0 * 1024.0);
            const auto size = static_cast<std::size_t>(st.st_size);
            if (void* at = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0); at != MAP_FAILED) {
                resident.assign((size + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page),
                                0);
                if (mincore(at, size, resident.data()) == 0)
                    for (unsigned char r : resident)
                        if (r & 1) e.stillCachedMb += static_cast<double>(page) / (1024.0 * 1024.0);
                munmap(at, size);
            }
        }
        close(fd);
    }
    return e;
}

// Idle ticks of each CPU from /proc/stat (index = CPU number; -1 where a CPU is not listed).
std::vector<long long> IdleTicks() {
    std::vector<long long> idle;
    std::ifstream in("/proc/stat");
    for (std::string line; std::getline(in, line);) {
        int cpu = -1;
        long long user, nice, system, idleTicks;
        if (std::sscanf(line.c_str(), "cpu%d %lld %lld %lld %lld", &cpu, &user, &nice, &system, &idleTicks) !=
            5)
            continue;
        if (cpu >= static_cast<int>(idle.size())) idle.resize(static_cast<std::size_t>(cpu) + 1, -1);
        idle[static_cast<std::size_t>(cpu)] = idleTicks;
    }
    return idle;
}

// Two CPUs this program may run on for the two-core figures: the two idlest over a moment, so on a
// shared machine the figure is of two cores as free as can be had.
std::vector<int> TwoCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    const std::vector<long long> before = IdleTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<long long> after = IdleTicks();
    std::vector<std::pair<long long, int>> idlest;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (!CPU_ISSET(c, &set)) continue;
        const auto i = static_cast<std::size_t>(c);
        const long long idle =
            i < before.size() && i < after.size() && before[i] >= 0 ? after[i] - before[i] : 0;
        idlest.push_back({-idle, c});
    }
    std::sort(idlest.begin(), idlest.end());
    for (std::size_t k = 0; k < idlest.size() && k < 2; ++k)
        cpus.push_back(idlest[k].second);
    return cpus;
}

bool ReadJson(const std::string& path, nlohmann::json& j) {
    std::ifstream in(path);
    if (!in) return false;
    j = nlohmann::json::parse(in, nullptr, false);
    return !j.is_discarded() && j.is_object();
}

// The last lines a failed child wrote, so its failure can be read here.
void ShowTail(const std::string& log) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::size_t from = lines.size() > 8 ? lines.size() - 8 : 0;
    for (std::size_t i = from; i < lines.size(); ++i)
        std::fprintf(stderr, "  | %s\n", lines[i].c_str());
}

} // namespace

int main(int argc, char** argv) {
    std::string desktop, floor, frames, out;
    double runSeconds = 30.0;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--desktop") == 0 && more)
            desktop = argv[++i];
        else if (std::strcmp(argv[i], "--floor") == 0 && more)
            floor = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && more)
            frames = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && more)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--run-seconds") == 0 && more)
            runSeconds = std::max(2.0, std::atof(argv[++i]));
        else if (std::strcmp(argv[i], "--runs") == 0 && more)
            runs = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr,
                         "usage: qf_desktop_figures --desktop BIN --floor BIN --frames BIN [--out FILE] "
                         "[--run-seconds S] [--runs N]\n");
            return 2;
        }
    }
    if (desktop.empty() || floor.empty() || frames.empty()) {
        std::fprintf(stderr, "qf_desktop_figures: --desktop, --floor and --frames are needed\n");
        return 2;
    }
    char scratchName[] = "/tmp/qf-desktop-figures-XXXXXX";
    if (!mkdtemp(scratchName)) {
        std::fprintf(stderr, "qf_desktop_figures: no scratch folder in /tmp\n");
        return 1;
    }
    const std::string scratch = scratchName;
    const std::string warmCache = scratch + "/shader-cache";
    fs::create_directories(warmCache);
    // Every game run starts from a data folder of its own, as a new player's: runs do not see each
    // other's progress.
    int gameRuns = 0;
    auto game = [&](double seconds, const std::string& cache) {
        const std::string data = scratch + "/data-" + std::to_string(++gameRuns);
        fs::create_directories(data);
        Launch l;
        l.argv = {desktop,        "--autopilot",           "perfect", "--seed", "7",
                  "--exit-after", std::to_string(seconds), "--data",  data};
        l.env = {"MESA_SHADER_CACHE_DIR=" + cache};
        return l;
    };
    auto floorProgram = [&](long n, const std::string& cache) {
        Launch l;
        l.argv = {floor, "--frames", std::to_string(n)};
        l.env = {"MESA_SHADER_CACHE_DIR=" + cache};
        return l;
    };
    nlohmann::ordered_json j;
    bool ok = true;
    auto failed = [&](const char* what, const Outcome& o) {
        std::fprintf(stderr, "qf_desktop_figures: the %s run ended with status %d\n", what, o.status);
        ShowTail(scratch + "/child.log");
        ok = false;
    };

    // Short runs that name the files each program maps or opens, and fill the warm shader cache.
    Launch floorFind = floorProgram(30, warmCache);
    floorFind.collectFiles = true;
    const Outcome floorFiles = Run(floorFind, scratch);
    if (!floorFiles.ok) failed("floor", floorFiles);
    Launch gameFind = game(0.2, warmCache);
    gameFind.collectFiles = true;
    const Outcome gameFiles = Run(gameFind, scratch);
    if (!gameFiles.ok) failed("game", gameFiles);
    j["files_floor"] = floorFiles.files.size();
    j["files_game"] = gameFiles.files.size();

    // First launch: a shader cache nobody has filled and the program's files out of the page cache.
    auto firstLaunch = [&](Launch l, const std::set<std::string>& files, const char* prefix) {
        const std::string cache = scratch + "/cold-cache-" + prefix;
        fs::create_directories(cache);
        l.env = {"MESA_SHADER_CACHE_DIR=" + cache};
        const Eviction e = Evict(files);
        const Outcome o = Run(l, scratch);
        if (!o.ok) failed(prefix, o);
        j[std::string(prefix) + "_evicted_mb"] = e.evictedMb;
        j[std::string(prefix) + "_still_cached_mb"] = e.stillCachedMb;
        return o.firstFrameMs;
    };
    j["floor_first_launch_ms"] = firstLaunch(floorProgram(30, ""), floorFiles.files, "floor");
    j["first_launch_ms"] = firstLaunch(game(0.2, ""), gameFiles.files, "game");

    // Warm: the same programs again, in turn, with the shader cache the runs above filled.
    std::vector<double> floorWarm, gameWarm;
    for (int r = 0; r < runs; ++r) {
        const Outcome f = Run(floorProgram(30, warmCache), scratch);
        const Outcome g = Run(game(0.2, warmCache), scratch);
        if (f.ok) floorWarm.push_back(f.firstFrameMs);
        if (g.ok) gameWarm.push_back(g.firstFrameMs);
    }
    j["floor_startup_ms"] = Median(floorWarm);
    j["startup_ms"] = Median(gameWarm);
    j["startup_runs"] = runs;

    // Memory, as a player's usual (warm) launch holds it: the floor over 300 frames, the game over a
    // scripted autopilot run, each after one unmeasured run so the shader cache holds every variant met.
    Run(floorProgram(300, warmCache), scratch);
    const Outcome floorMem = Run(floorProgram(300, warmCache), scratch);
    if (!floorMem.ok) failed("floor", floorMem);
    Run(game(runSeconds, warmCache), scratch);
    const Outcome gameMem = Run(game(runSeconds, warmCache), scratch);
    if (!gameMem.ok) failed("game", gameMem);
    j["rss_floor_mb"] = floorMem.peakRssMb;
    j["rss_game_mb"] = gameMem.peakRssMb;
    j["rss_above_floor_mb"] = gameMem.peakRssMb - floorMem.peakRssMb;
    j["rss_run_seconds"] = runSeconds;

    // Frames: all cores at 720 x 1280; two cores at 1080 x 1920, the renderer told it has two as well.
    auto frameFigures = [&](const char* what, const std::vector<std::string>& extra, std::vector<int> cpus,
                            nlohmann::json& figures) {
        Launch l;
        const std::string file = scratch + "/frames-" + what + ".json";
        l.argv = {frames, "--out", file};
        l.argv.insert(l.argv.end(), extra.begin(), extra.end());
        l.env = {"MESA_SHADER_CACHE_DIR=" + warmCache};
        if (!cpus.empty()) l.env.push_back("LP_NUM_THREADS=" + std::to_string(cpus.size()));
        l.cpus = std::move(cpus);
        const Outcome o = Run(l, scratch);
        if (!o.ok || !ReadJson(file, figures)) {
            failed(what, o);
            return false;
        }
        return true;
    };
    nlohmann::json wide, narrow;
    if (frameFigures("720", {}, {}, wide))
        for (const auto& [key, value] : wide.items())
            j[key] = value;
    const std::vector<int> twoCpus = TwoCpus();
    if (frameFigures("1080-2core", {"--size", "1080x1920"}, twoCpus, narrow)) {
        j["render_ms_p99_2core_1080"] = narrow.value("render_ms_p99", 0.0);
        j["render_ms_median_2core_1080"] = narrow.value("render_ms_median", 0.0);
        j["render_size_2core"] = narrow.value("render_size", "");
        j["render_2core_cpus"] = twoCpus;
    }
    j["figures_complete"] = ok;
    std::error_code ec;
    fs::remove_all(scratch, ec);
    const std::string text = j.dump();
    if (out.empty()) {
        std::printf("%s\n", text.c_str());
    } else if (!(std::ofstream(out) << text << "\n")) {
        std::fprintf(stderr, "qf_desktop_figures: cannot write %s\n", out.c_str());
        return 1;
    }
    return ok ? 0 : 1;
}
