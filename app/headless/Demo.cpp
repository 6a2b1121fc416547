// The demo: a fresh game played by the autopilot, with the screens' buttons pressed as a player would.
#include "Demo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "DemoStats.h"
#include "HeadlessServices.h"
#include "SaveProgress.h"
#include "actors/Player.h"
#include "actors/RopeBase.h"
#include "ads/AdsSetup.h"
#include "ads/OstrelAdManager.h"
#include "app/support/ScratchDataDir.h"
#include "app/support/ScreenButtons.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "run/Autopilot.h"
#include "run/Controller.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace headless {

using hostsupport::ScratchDataDir;
using hostsupport::ScreenButtons;
using hostsupport::ScreenEvents;

namespace {

// Plays the game for a fixed number of frames and prints what happened. RunDemo checks the
// options, builds the scene, starts a run and repeats one cycle: the autopilot thinks,
// ScreenButtons presses whatever screen is up, the game steps, and Observer looks at the result.
// Observer adds the differences between frames to the DemoStats it shares with RunDemo. Continues
// and ad rewards arrive through listeners, and the ad totals are read from the presenter at the
// end.
constexpr float FRAME = 1.0f / 60.0f;

// This process's resident memory in KiB, or -1 where /proc cannot tell.
long ResidentKiB() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
    std::fclose(statm);
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// --save-every: asks the game to save between frames. A save made at once (not while the player is on the
// move, where the game holds it back) is on disk when the call returns, so its figures are printed then.
class FrequentSaves {
public:
    explicit FrequentSaves(int everyFrames) : m_every(everyFrames) {
        if (platform::KeyValueStore* store = Game::store())
            m_requested = store->GetInt(SaveProgress::SAVES_KEY, 0);
    }
    void AfterFrame(long frame, Game& hub) {
        platform::KeyValueStore* store = Game::store();
        if (m_every <= 0 || frame % m_every != 0 || !store || hub.savePending()) return;
        store->SetInt(SaveProgress::SAVES_KEY, ++m_requested);
        Game::SaveGame();
        if (hub.savePending()) return;
        SaveProgress saved;
        saved.saves = m_requested;
        saved.level = Game::userData().currentLevel;
        saved.best = Game::userData().highscore;
        std::printf("saved %s\n", saved.ToText().c_str());
        std::fflush(stdout);
    }

private:
    int m_every;
    int m_requested = 0;
};

// Watches the game between frames and counts what happened.
class Observer {
public:
    explicit Observer(DemoStats& stats) : m_stats(stats) {}

    void AfterFrame(const Controller& c, bool endless) {
        const Player* p = c.settings.player;
        const int score = Game::score();
        if (m_runStarted) {
            if (endless && score > m_score) m_stats.turns += score - m_score;
            if (!endless && score < m_score) m_stats.turns += m_score - score;
        }
        m_score = score;
        m_runStarted = true;
        if (endless && score > m_stats.bestScore) m_stats.bestScore = score;
        if (c.state.isJumping && !m_jumping) ++m_stats.jumps;
        m_jumping = c.state.isJumping;
        const bool down = p && (p->dead() || p->dropped());
        if (down && !m_down) Classify(c, *p);
        m_down = down;
        const int lives = Game::UI() ? Game::lives() : 0;
        if (lives < m_lives) m_stats.livesUsed += m_lives - lives;
        m_lives = lives;
    }
    // A new run begins: its score starts afresh.
    void NewRun() {
        m_runStarted = false;
        ++m_stats.runs;
    }

private:
    void Classify(const Controller& c, const Player& p) {
        if (p.dropped()) {
            ++m_stats.deathsFall;
            return;
        }
        const RopeBase* seg = c.state.ropePool.empty()
                                  ? nullptr
                                  : c.state.ropePool[static_cast<std::size_t>(c.state.closestRope)];
        const float x = p.cachedTransform() ? p.cachedTransform()->localPosition().x : 0.0f;
        const float d = seg && seg->outPoint() ? seg->outPoint()->localPosition().x - x : 0.0f;
        // A missed corner kills below -2.5; anything else that kills on the path is an obstacle.
        if (d < -2.0f)
            ++m_stats.deathsCorner;
        else
            ++m_stats.deathsObstacle;
    }

    DemoStats& m_stats;
    int m_score = 0;
    bool m_runStarted = false;
    bool m_jumping = false;
    bool m_down = false;
    int m_lives = 0;
};

int PlayDemo(const HeadlessOptions& options, const std::string& dataDir) {
    Autopilot::Skill skill = Autopilot::Skill::Perfect;
    Autopilot::ParseSkill(options.skill.c_str(), skill);
    ScreenButtons::Continue onOffer = ScreenButtons::Continue::Decline;
    ScreenButtons::ParseContinue(options.continueWith.c_str(), onOffer);

    HeadlessServices services;
    scene::GameSceneOptions sceneOptions;
    sceneOptions.assetsDir = options.assetsDir;
    sceneOptions.dataDir = dataDir;
    sceneOptions.seed = options.seed;
    sceneOptions.services = services.Bundle();
    sceneOptions.signInAllowed = !options.noSignIn;
    sceneOptions.ads = !options.noAds;
    sceneOptions.remoteConfig = options.remoteConfig;
    sceneOptions.adFillRate = options.adFillRate;
    sceneOptions.adsDebug = options.adsDebug;
    scene::GameScene game(sceneOptions);
    platform::AdPresenter* presenter = game.adPresenter();
    // Nobody watches: each card closes by itself once it has run (a skip closes it earlier).
    if (presenter) presenter->autoClose = true;
    int rewardsGranted = 0;
    if (AdsSetup* ads = game.ads(); ads && ads->manager())
        ads->manager()->onRewardVideoClosed.AddListener([&rewardsGranted](bool rewarded) {
            if (rewarded) ++rewardsGranted;
        });
    int continues = 0;
    const auto continueListener = Game::onContinue().AddListener([&continues] { ++continues; });
    Controller& controller = game.controller();
    UIManager& ui = *game.hub().ui;
    Autopilot pilot(skill, options.seed);
    DemoStats stats;
    Observer observer(stats);

    game.Step(FRAME);
    // The start menu: the mode button starts a run that moves at once.
    const bool endless = options.mode == "endless";
    Game::userData().endlessMode = endless;
    if (!endless && options.levelGiven) Game::userData().currentLevel = options.level;
    Game::SaveGame();
    Game::StartRun();
    observer.NewRun();

    // With --runs, play goes on until that many runs have ended (five minutes of play each at most).
    const long frames =
        options.runs > 0 ? 60L * 60 * 5 * options.runs : static_cast<long>(options.seconds * 60.0f + 0.5f);
    ScreenButtons buttons(onOffer, 0.0f, presenter);
    FrequentSaves saves(options.saveEvery);
    for (long f = 0; f < frames; ++f) {
        pilot.Think(game.engine(), controller);
        const ScreenEvents e = buttons.Press(ui);
        if (e.offerSeen) ++stats.offers;
        if (e.levelCompleted) ++stats.levelsCompleted;
        if (e.runStarted) {
            if (options.runs > 0 && stats.runs >= options.runs) break;
            // Memory is watched from the end of the first run, when everything play needs has been made.
            if (options.runs > 0 && stats.runs == 1) stats.residentStartKiB = ResidentKiB();
            observer.NewRun();
        }
        game.Step(FRAME);
        observer.AfterFrame(controller, Game::userData().endlessMode);
        ++stats.frames;
        saves.AfterFrame(f, *game.hub().game);
    }
    if (options.runs > 0) stats.residentEndKiB = ResidentKiB();
    Game::onContinue().RemoveListener(continueListener);
    stats.continues = continues;
    if (presenter) {
        const platform::AdPresenter::Stats& shown = presenter->stats();
        stats.adsOn = true;
        stats.interstitials = shown.interstitials;
        stats.rewarded = shown.rewarded;
        stats.videosWatched = shown.rewardedWatched;
        stats.banners = shown.banners;
        stats.rewardsGranted = rewardsGranted;
    }
    stats.taps = pilot.taps();
    stats.seconds = static_cast<double>(stats.frames) / 60.0;
    const std::string out = options.json ? stats.ToJson() + "\n" : stats.ToText();
    std::fputs(out.c_str(), stdout);
    return 0;
}

} // namespace

int RunDemo(const HeadlessOptions& options) {
    // A demo is a scripted run: without --data it plays in a folder of its own.
    std::optional<ScratchDataDir> scratch;
    if (options.dataDir.empty()) {
        scratch.emplace(options.keepData);
        std::fprintf(stderr, "%s\n", scratch->Announcement().c_str());
    }
    const std::string dataDir = scratch ? scratch->path() : options.dataDir;
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        platform::OpenLogFile(dataDir + "/quillfen.log");
    }
    const int status = PlayDemo(options, dataDir);
    // The log file goes before its folder does.
    platform::CloseLogFile();
    return status;
}

} // namespace headless
