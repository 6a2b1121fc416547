// Starts the game as a player would (mode and level chosen, run started) and prints the laid ring.
#include "DumpPath.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "HeadlessServices.h"
#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/RopeBase.h"
#include "game/Game.h"
#include "platform/log/Log.h"
#include "run/Controller.h"
#include "scene/GameScene.h"

namespace headless {
namespace {

// Three decimals, computed in double so the JSON shows 27.789 and not the float's binary tail.
double Round3(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

// Finds the pool by pointer identity, scanning each pool in turn; the index k of the pool stands
// for the template. An obstacle found in no pool gives -1.
int TemplateIndexOf(const Controller& c, const Obstacle* o) {
    for (int k = 0; k < c.obstaclePoolCount(); ++k)
        for (Obstacle* candidate : *c.obstaclePool(k))
            if (candidate == o) return k;
    return -1;
}

nlohmann::ordered_json DescribeSegment(const Controller& c, const RopeBase& seg, int i) {
    nlohmann::ordered_json j;
    j["i"] = i;
    j["active"] = seg.node().activeSelf();
    j["score"] = seg.score;
    j["length"] = Round3(seg.length());
    double heading = Round3(seg.node().eulerAngles().y);
    // Rounding comes first because it can reach a full turn: 359.9996 rounds to 360.0, which
    // becomes 0 here, so the same direction is not printed in two ways.
    if (heading >= 360.0) heading -= 360.0;
    j["heading"] = heading;
    // A segment without an in point is placed by its own node instead.
    const glm::vec3 in = seg.inPoint() ? seg.inPoint()->position() : seg.node().position();
    j["x"] = Round3(in.x);
    j["z"] = Round3(in.z);
    nlohmann::ordered_json obstacles = nlohmann::ordered_json::array();
    for (const Obstacle* o : seg.childObstacles()) {
        // The place along the segment as a share of its length: x 5 on a length of 20 gives 0.25.
        // A length of 0 gives 0 and avoids the division.
        const float pos = seg.length() > 0 ? o->node().localPosition().x / seg.length() : 0.0f;
        obstacles.push_back({{"template", TemplateIndexOf(c, o)}, {"pos", Round3(pos)}});
    }
    j["obstacles"] = obstacles;
    j["sideBlade"] = seg.hasSideBlade();
    // Only active cubes count, so the number can be smaller than the list.
    int pillars = 0;
    for (const platform::Node* p : seg.childCubes())
        if (p->activeSelf()) ++pillars;
    j["pillars"] = pillars;
    j["gateIn"] = seg.hasInTeleport();
    j["gateOut"] = seg.hasOutTeleport();
    bool coin = false;
    for (const Coin* k : seg.childCoins)
        coin |= k->node().activeSelf();
    j["coin"] = coin;
    return j;
}

} // namespace

int RunDumpPath(const HeadlessOptions& options) {
    if (!options.dataDir.empty()) {
        // The error_code overload reports a failure in `ec` instead of throwing. The folder has to
        // come before the log file that goes into it.
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        platform::OpenLogFile(options.dataDir + "/quillfen.log");
    }
    // Declared before the game so that it is destroyed after it: Bundle() hands out pointers to
    // members of this object.
    HeadlessServices services;
    scene::GameSceneOptions sceneOptions;
    sceneOptions.assetsDir = options.assetsDir;
    sceneOptions.dataDir = options.dataDir;
    sceneOptions.seed = options.seed;
    sceneOptions.services = services.Bundle();
    scene::GameScene game(sceneOptions);
    game.Step();

    // The player's choices, then the run starts as from the start menu.
    Game::userData().endlessMode = options.mode == "endless";
    // In endless mode the stored level is left as it is.
    if (options.mode == "level") Game::userData().currentLevel = options.level;
    Game::StartRun();

    // No Step follows StartRun, so the ring is printed as the start of the run left it.
    const Controller& c = game.controller();
    for (int i = 0; i < static_cast<int>(c.state.ropePool.size()); ++i) {
        // dump() without an indent keeps each object on one line, and ordered_json keeps the keys
        // in the order they were set.
        const std::string line = DescribeSegment(c, *c.state.ropePool[static_cast<std::size_t>(i)], i).dump();
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

} // namespace headless
