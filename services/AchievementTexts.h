// The names and descriptions the achievements view shows, by achievement id. The texts are the translation
// table's English keys, so every language comes through Local.
#pragma once

#include <span>
#include <string_view>

struct AchievementText {
    const char* id;
    const char* name;
    const char* description;
};

class AchievementTexts {
public:
    // Level achievements, attempt achievements, then the challenge unlock.
    static std::span<const AchievementText> All();
    // Null for an id the game does not know.
    static const AchievementText* Find(std::string_view id);
};
