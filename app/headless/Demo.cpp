// The demo: a fresh game played by the autopilot, with the screens' buttons pressed as a player would.
#include "Demo.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "DemoStats.h"
#include "HeadlessServices.h"
#include "ScratchDataDir.h"
#include "ScreenButtons.h"
#include "actors/Player.h"
#include "ads/AdsSetup.h"
#include "ads/OstrelAdManager.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "run/Autopilot.h"
#include "run/Controller.h"
#include "run/RopeBase.h"
#include "scene/GameScene.h"
#include "ui/UIManager.h"

namespace headless {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Watches the game between frames and counts what happened.
class Observer {
public:
    explicit Observer(DemoStats& stats) : m_stats(stats) {}

    void AfterFrame(const Controller& c, bool endless) {
        const Player* p = c.player;
        const int score = Game::score();
        if (m_runStarted) {
            if (endless && score > m_score) m_stats.turns += score - m_score;
            if (!endless && score < m_score) m_stats.turns += m_score - score;
        }
        m_score = score;
        m_runStarted = true;
        if (endless && score > m_stats.bestScore) m_stats.bestScore = score;
        if (c.isJumping && !m_jumping) ++m_stats.jumps;
        m_jumping = c.isJumping;
        const bool down = p && (p->dead() || p->dropped());
        if (down && !m_down) Classify(c, *p);
        m_down = down;
        const int lives = Game::UI() ? Game::UI()->lives() : 0;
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
        const RopeBase* seg =
            c.ropePool.empty() ? nullptr : c.ropePool[static_cast<std::size_t>(c.closestRope)];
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
    if (!endless) Game::userData().currentLevel = options.level;
    Game::SaveGame();
    Game::StartRun();
    observer.NewRun();

    const long frames = static_cast<long>(options.seconds * 60.0f + 0.5f);
    ScreenButtons buttons(onOffer, 0.0f, presenter);
    for (long f = 0; f < frames; ++f) {
        pilot.Think(game.engine(), controller);
        const ScreenEvents e = buttons.Press(ui);
        if (e.offerSeen) ++stats.offers;
        if (e.levelCompleted) ++stats.levelsCompleted;
        if (e.runStarted) observer.NewRun();
        game.Step(FRAME);
        observer.AfterFrame(controller, Game::userData().endlessMode);
        ++stats.frames;
    }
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
