// The achievements' texts, in the order the game-services account lists them.
#include "services/AchievementTexts.h"

#include "services/AchievementManager.h"

namespace {

// Holds a constant table of achievement ids with their English names and descriptions, and serves
// it whole or one row at a time. Both accessors hand out views into this static array, so results
// stay valid for the whole run and nobody frees them. The order of the rows is the order callers
// of All see.
constexpr AchievementText TEXTS[] = {
    {"quillfen.achievement.level_5", "Warming Up", "Reach level 5"},
    {"quillfen.achievement.level_10", "On a Roll", "Reach level 10"},
    {"quillfen.achievement.level_20", "Path Finder", "Reach level 20"},
    {"quillfen.achievement.level_30", "Zig-Zag Master", "Reach level 30"},
    {"quillfen.achievement.level_50", "Living Legend", "Reach level 50"},
    {"quillfen.achievement.attempts_10", "Persistent", "Make 10 attempts"},
    {"quillfen.achievement.attempts_50", "Determined", "Make 50 attempts"},
    {"quillfen.achievement.attempts_100", "Relentless", "Make 100 attempts"},
    {"quillfen.achievement.attempts_500", "Unstoppable", "Make 500 attempts"},
    {AchievementManager::CHALLENGE_UNLOCK_ACHIEVEMENT_ID, "Challenger", "Unlock endless mode"},
};

} // namespace

std::span<const AchievementText> AchievementTexts::All() {
    return TEXTS;
}

const AchievementText* AchievementTexts::Find(std::string_view id) {
    // A linear scan that compares contents, not pointers, so an id built at run time matches too.
    for (const AchievementText& text : TEXTS)
        if (id == text.id) return &text;
    return nullptr;
}
