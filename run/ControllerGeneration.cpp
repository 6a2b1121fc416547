// The run controller's chunk rules: the authored layouts, generated levels, the endless chunk, and what the
// chunks put on a segment (obstacle slots and life pickups).
#include "run/Controller.h"

#include <iterator>
#include <span>

#include "actors/Coin.h"
#include "actors/Obstacle.h"
#include "actors/RopeBase.h"
#include "game/Game.h"
#include "platform/base/Saturating.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

using HandyUtilities::PoolSystem::Pool;

namespace {
// The first levels' layouts: entry 0 is the run's first segment, the last entry carries the end gate.
struct AuthoredChunk {
    // The tables below fill these fields by position, so a new or reordered field means touching
    // each row.
    float length;
    int obstacleCount;
    // Template indices, read only as far as obstacleCount reaches: {23, 2, 2, 4, ...} puts
    // template 2 at 0.33 and template 4 at 0.66, while with a count of 0 both are ignored.
    int first;
    int second;
    bool moving;
    bool sideBlade;
};
constexpr AuthoredChunk LEVEL_1[] = {{10, 0, 0, 0, false, false}, {10, 0, 0, 0, false, false}};
constexpr AuthoredChunk LEVEL_2[] = {
    {10, 0, 0, 0, false, false}, {15, 1, 0, 0, false, false}, {10, 0, 0, 0, false, false}};
constexpr AuthoredChunk LEVEL_3[] = {{10, 0, 0, 0, false, false},
                                     {15, 1, 0, 0, false, false},
                                     {10, 1, 2, 0, false, false},
                                     {10, 0, 0, 0, false, false}};
constexpr AuthoredChunk LEVEL_4[] = {{10, 0, 0, 0, false, false},
                                     {15, 1, 0, 0, false, false},
                                     {10, 1, 2, 0, false, false},
                                     {12, 1, 1, 0, false, false},
                                     {10, 0, 0, 0, false, false}};
constexpr AuthoredChunk LEVEL_5[] = {{10, 0, 0, 0, false, false}, {12, 1, 3, 0, true, false},
                                     {12, 1, 2, 0, false, false}, {23, 2, 1, 1, false, false},
                                     {21, 1, 4, 0, false, false}, {10, 0, 0, 0, false, false}};
constexpr AuthoredChunk LEVEL_6[] = {{10, 0, 0, 0, false, false}, {20, 2, 0, 3, false, false},
                                     {23, 2, 2, 4, false, false}, {14, 0, 0, 0, false, true},
                                     {16, 1, 2, 0, false, false}, {23, 2, 3, 5, false, false},
                                     {10, 0, 0, 0, false, false}};
// Indexed by level minus one. GenerateLevel takes its authored range from this array's size, so
// adding a layout here also moves the level at which generation starts.
constexpr std::span<const AuthoredChunk> AUTHORED[] = {LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4, LEVEL_5, LEVEL_6};

// Obstacle counts from level 6 on: none below `none`, one below `one`, two below `two`, then two or three
// below `split` and three or four above it.
struct CountRow {
    // The row applies from this level upwards, until a row with a higher start takes over.
    int fromLevel;
    float none;
    float one;
    float two;
    float split;
};
// Searched top down and the first row whose fromLevel is reached wins, so the highest level must
// stay first; in ascending order the row for 6 would catch level 60. Level 20 with length 16 skips
// 51 and 21, lands on the row for 15 and gets one obstacle, since 16 is below 17.
constexpr CountRow COUNT_ROWS[] = {
    {51, 10, 15, 26, 30}, {21, 11, 16, 28, 32}, {15, 11, 17, 27, 33}, {6, 15, 18, 25, 30}};
} // namespace

PathChunk Controller::ChunkAt(int index) const {
    // An index outside the array yields a default chunk instead of an error, so callers may ask
    // past the end of a level.
    if (index < 0 || index >= static_cast<int>(state.currentLevel.paths.size())) return PathChunk{};
    return state.currentLevel.paths[static_cast<std::size_t>(index)];
}

bool Controller::CanMove(int templateIndex) const {
    // An index without a template, or with a null one, counts as still.
    if (templateIndex < 0 || templateIndex >= static_cast<int>(settings.templates.obstacles.size()))
        return false;
    const Obstacle* tpl = settings.templates.obstacles[static_cast<std::size_t>(templateIndex)];
    return tpl && tpl->canMove;
}

int Controller::StillIndex() {
    // The upper bound is exclusive, so this gives 0, 1 or 2. It neither reads nor updates
    // state.prevIndex, so a substitute may equal its neighbour.
    return engine().random().Range(0, 3);
}

void Controller::GenerateLevel(int level) {
    state.currentLevel.index = level;
    // Taken before the writers overwrite m_generatedCount. Going from level 5 (six chunks) to
    // level 1 (two chunks) leaves entries 2 to 5 stale, and the loop at the end clears those.
    const int before = m_generatedCount;
    // Zero and negative levels also go to the generator, which copes with them.
    if (level >= 1 && level <= static_cast<int>(std::size(AUTHORED)))
        WriteAuthoredLevel(level);
    else
        WriteGeneratedLevel(level);
    // Entries past this generation read as zero chunks.
    for (int i = m_generatedCount; i < before; ++i)
        state.currentLevel.paths[static_cast<std::size_t>(i)] = PathChunk{};
}

void Controller::WriteAuthoredLevel(int level) {
    // The level must already lie between 1 and the number of layouts; GenerateLevel checks that
    // before calling.
    const std::span<const AuthoredChunk> layout = AUTHORED[level - 1];
    int i = 0;
    for (const AuthoredChunk& a : layout) {
        PathChunk c;
        c.length = a.length;
        c.obstacleCount = a.obstacleCount;
        c.first = a.first;
        c.second = a.second;
        c.moving = a.moving;
        c.sideBlade = a.sideBlade;
        // The level array must hold at least the longest layout, seven chunks for level 6. The
        // third and forth slots keep their defaults, which is enough because no authored chunk has
        // more than two obstacles.
        state.currentLevel.paths[static_cast<std::size_t>(i++)] = c;
    }
    m_generatedCount = i;
}

void Controller::WriteGeneratedLevel(int level) {
    const bool endless = endlessMode();
    // Two chunks more than the level number. The saturating sum keeps a huge level from wrapping
    // to a negative count, so it ends up in the clamp below.
    int count = platform::SaturatingAdd(level, 2);
    if (count > static_cast<int>(state.currentLevel.paths.size()) || count < 0) {
        platform::LogError(
            "Controller: level %d needs more chunks than the %zu a level holds; the rest are empty", level,
            state.currentLevel.paths.size());
        // A level below -2 gives a negative count and so no chunks; one that is too large fills
        // the array and stops there.
        count = count < 0 ? 0 : static_cast<int>(state.currentLevel.paths.size());
    }
    platform::Random& random = engine().random();
    for (int i = 0; i < count; ++i) {
        PathChunk c;
        // In endless mode difficulty follows the chunk's place in the run: chunks 0 and 1 ask for
        // levels 5 and 6 and get length 4, and chunk 2 asks for level 7 and gets 5 to 27.
        // Otherwise all chunks share the level's own range.
        c.length = GetLenght(endless ? i + 5 : level);
        if (endless) {
            c.obstacleCount = GetObstacleCount(c.length, i + 5);
            // The random value is tested first, so one number is drawn per chunk whatever the
            // other conditions say. Moving it behind them would shift all later draws of a seeded
            // run.
            c.sideBlade =
                random.Value01() > 0.5f && c.obstacleCount >= 1 && i >= 2 && i <= level && c.length > 15.0f;
            c.first = GetObstacleIndex(i);
            c.second = GetObstacleIndex(i);
            c.third = GetObstacleIndex(i);
            c.forth = GetObstacleIndex(i);
        } else {
            c.obstacleCount = GetObstacleCount(c.length, level);
            c.sideBlade = random.Value01() > 0.5f && c.length > 15.0f && i >= 2 && c.obstacleCount >= 2;
            c.first = GetObstacleIndex(level);
            c.second = GetObstacleIndex(level);
            // The last two slots go by chunk index, not level, so in chunks 0 to 4 they draw only
            // from templates 0 to 2.
            c.third = GetObstacleIndex(i);
            c.forth = GetObstacleIndex(i);
        }
        // Only a chunk's first obstacle may move.
        if (CanMove(c.second)) c.second = StillIndex();
        if (CanMove(c.third)) c.third = StillIndex();
        if (CanMove(c.forth)) c.forth = StillIndex();
        state.currentLevel.paths[static_cast<std::size_t>(i)] = c;
    }
    m_generatedCount = count;
}

float Controller::GetLenght(int level) {
    platform::Random& random = engine().random();
    // Tested from the highest level down, and the upper bounds are exclusive: level 51 and up
    // gives 5 to 39. Below level 7 the fixed length of 4 is too short for any obstacle in
    // GetObstacleCount.
    if (level >= 51) return static_cast<float>(random.Range(5, 40));
    if (level >= 21) return static_cast<float>(random.Range(5, 35));
    if (level >= 15) return static_cast<float>(random.Range(5, 30));
    if (level >= 7) return static_cast<float>(random.Range(5, 28));
    return 4.0f;
}

int Controller::GetObstacleCount(float length, int level) {
    platform::Random& random = engine().random();
    for (const CountRow& row : COUNT_ROWS) {
        if (level < row.fromLevel) continue;
        if (length < row.none) return 0;
        if (length < row.one) return 1;
        if (length < row.two) return 2;
        // For level 30 a length of 30 gives two or three obstacles and a length of 34 gives three
        // or four.
        return length < row.split ? random.Range(2, 4) : random.Range(3, 5);
    }
    // Reached only below level 6, where no row applies.
    if (length > 18.0f) return random.Range(1, 3);
    return length > 15.0f ? 1 : 0;
}

int Controller::GetObstacleIndex(int level) {
    platform::Random& random = engine().random();
    int index = 0;
    // Redraws until the index differs from the one drawn before it. state.prevIndex outlives the
    // call, so this also holds from one chunk to the next. At least three candidates exist at any
    // level, so a different one can always come up; with 1 drawn last and a level below 5, the
    // result is 0 or 2.
    do {
        if (level >= 5 && random.Value01() < 0.5f)
            index = random.Range(3, 6);
        else
            index = random.Range(0, 3);
    } while (index == state.prevIndex);
    state.prevIndex = index;
    return index;
}

PathChunk Controller::GetChunk() {
    platform::Random& random = engine().random();
    const int s = Game::score();
    PathChunk c;
    // The score stands in for the level here.
    c.length = GetLenght(s);
    c.obstacleIndex = random.Range(0, obstaclePoolCount());
    // Obstacles run five levels ahead of lengths.
    c.obstacleCount = GetObstacleCount(c.length, s + 5);
    c.first = GetObstacleIndex(s);
    c.second = GetObstacleIndex(s);
    // Indices 4 and 5 are the moving draws in this method, by fixed number and not through
    // CanMove. With first at 5, a second of 3 is replaced too.
    if (c.first >= 4) c.second = StillIndex();
    c.third = GetObstacleIndex(s);
    if (c.third >= 4) c.third = StillIndex();
    c.forth = GetObstacleIndex(s);
    // As the game has always done: a late moving draw in the last slot redraws the third.
    if (c.forth >= 4) c.third = StillIndex();
    // After these three lines the later slots hold at most 3, so only the first can still be a
    // moving draw.
    if (c.second >= 4) c.second = StillIndex();
    if (c.third >= 4) c.third = StillIndex();
    if (c.forth >= 4) c.forth = StillIndex();
    c.moving = c.first > 3;
    c.sideBlade = false;
    return c;
}

// ---------------------------------------------------------------- what lies on a segment

float Controller::SpawnObstacle(RopeBase& seg, const PathChunk& chunk, bool skipOne) {
    // Returns the position of the slot that skipOne leaves empty, whether or not it was skipped:
    // 0.6 for four obstacles, 0.5 for three, 0.66 for two, and 0.5 for one or none. Keep each
    // return value in step with the slot guarded above it.
    const int count = chunk.obstacleCount;
    if (count >= 4) {
        PlaceObstacleFrom(seg, chunk.first, 0.2f);
        PlaceObstacleFrom(seg, chunk.second, 0.4f);
        if (!skipOne) PlaceObstacleFrom(seg, chunk.third, 0.6f);
        PlaceObstacleFrom(seg, chunk.forth, 0.8f);
        return 0.6f;
    }
    if (count == 3) {
        PlaceObstacleFrom(seg, chunk.first, 0.25f);
        if (!skipOne) PlaceObstacleFrom(seg, chunk.second, 0.5f);
        PlaceObstacleFrom(seg, chunk.third, 0.75f);
        return 0.5f;
    }
    if (count == 2) {
        PlaceObstacleFrom(seg, chunk.first, 0.33f);
        if (!skipOne) PlaceObstacleFrom(seg, chunk.second, 0.66f);
        return 0.66f;
    }
    if (count == 1 && !skipOne) PlaceObstacleFrom(seg, chunk.first, 0.5f);
    return 0.5f;
}

void Controller::PlaceObstacleFrom(RopeBase& seg, int templateIndex, float position) {
    Pool<Obstacle>* pool = obstaclePool(templateIndex);
    if (!pool) {
        platform::LogError("Controller: no obstacle pool %d; the slot stays empty", templateIndex);
        return;
    }
    // A pool with nothing to give leaves the slot empty without a log line.
    if (Obstacle* obstacle = pool->Pick()) seg.PlaceObstacle(*obstacle, position);
}

void Controller::PlaceLife(RopeBase& seg) {
    if (!endlessMode() || intro.isShowingIntro || intro.isShowingTutorial) return;
    // The score must match exactly, so one particular segment gets the coin. PickCoin and the
    // resurrection move state.firstLife on to a later score.
    if (HeldLives() <= 1 && seg.score == state.firstLife) PlaceCoin(seg);
}

void Controller::PlaceCoin(RopeBase& seg) {
    // The coin is fetched before the obstacles are hidden, so a segment keeps its obstacles when
    // no coin is ready.
    Coin* coin = coinPool() ? coinPool()->PickReadyOne() : nullptr;
    if (!coin) return;
    seg.HideObstacles();
    seg.PlaceCoin(*coin);
}

int Controller::HeldLives() const {
    return Game::lives();
}
