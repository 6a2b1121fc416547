// The saved progress record: every field, its fresh default, and its stored JSON form (members in this
// order).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/Level.h"

struct UserData {
    bool challengeUnlocked = false;
    // Changed only through UIManager's lives property, which never stores below 0 and saves each change.
    int lives = 1;
    // Local date and time of the last coin gift; empty on a fresh record and filled at load. Form: see
    // FormatGiftTime.
    std::string lastTimeGiftWasRecieved;
    int currentLevelAttempts = 0;
    int chalengeAttempts = 0;
    // true: endless (challenge) mode; false: level mode.
    bool endlessMode = false;
    bool rated = false;
    // Whole scores, stored as a float as the record always has.
    float highscore = 0.0f;
    int coins = 10;
    bool mute = false;
    bool useShadows = false;
    int gamesPlayed = 0;
    float totalMetersTravelled = 0.0f;
    int currentShape = 0;
    int attemptsCount = 0;
    int endlessAttemptsCount = 0;
    // One entry per shape, in shape order: true = unlocked. Resized at load to the number of shapes.
    std::vector<bool> shapesLockData;
    int currentLevel = 1;
    bool completedTutorial = false;
    Level lastLevel;
    bool followedOnTwitter = false;
    bool likedOnFacebook = false;

    template <class V> void VisitFields(V& v) {
        v("challengeUnlocked", challengeUnlocked);
        v("lives", lives);
        v("lastTimeGiftWasRecieved", lastTimeGiftWasRecieved);
        v("currentLevelAttempts", currentLevelAttempts);
        v("chalengeAttempts", chalengeAttempts);
        v("endlessMode", endlessMode);
        v("rated", rated);
        v("highscore", highscore);
        v("coins", coins);
        v("mute", mute);
        v("useShadows", useShadows);
        v("gamesPlayed", gamesPlayed);
        v("totalMetersTravelled", totalMetersTravelled);
        v("currentShape", currentShape);
        v("attemptsCount", attemptsCount);
        v("endlessAttemptsCount", endlessAttemptsCount);
        v("shapesLockData", shapesLockData);
        v("currentLevel", currentLevel);
        v("completedTutorial", completedTutorial);
        v("lastLevel", lastLevel);
        v("followedOnTwitter", followedOnTwitter);
        v("likedOnFacebook", likedOnFacebook);
    }

    // The gift time's text form: "M/d/yyyy h:mm:ss tt" of the invariant culture, for example
    // "12/22/2026 3:04:05 PM" — the same on every device and language, so it always reads back exactly.
    // `localSeconds` counts seconds of local wall-clock time from 1970-01-01 00:00:00 (no time zone).
    static std::string FormatGiftTime(std::int64_t localSeconds);
    // Seconds of local wall-clock time of a civil date and time (proleptic Gregorian calendar).
    static std::int64_t ToLocalSeconds(int year, int month, int day, int hour, int minute, int second);
    // False, leaving `localSeconds` alone, when the text is not in that form or names no real moment.
    static bool ParseGiftTime(std::string_view text, std::int64_t& localSeconds);
};
