// What the screens report at a level's end and at the end of an endless run: achievements, analytics and
// attribution, each at its fixed moment and with its fixed texts.
#pragma once

class MilestoneReports {
public:
    // The level-complete screen as it shows, with the level just finished. Above level 2: the challenge
    // unlock, "mode" / "level_mode" = "completed" and "level_<n>_completed", and the attribution milestone
    // of levels 15, 20 and 25.
    static void LevelCompleted(int level);
    // A level skipped by video, with the new level number. From level 3 on: the same analytics events and
    // attribution milestone as a completed level, but no challenge unlock.
    static void LevelSkipped(int newLevel);
    // The game-over screen of an endless run: a score above the best becomes the best, is posted to the
    // endless leaderboard and saved. True when it was a new best.
    static bool EndlessRunOver(int score);
};
