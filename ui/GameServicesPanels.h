// The game services' two views as in-game panels: the achievements list and the two leaderboards. They open
// when the local game services are asked for a view (the screens' buttons call the services' API), cover
// the canvas, and close with their back button.
//
//   GameServicesPanels* panels = GameServicesPanels::Build(*canvasRoot, {&storeServices,
//       manager.endlessLeaderboardID, manager.levelLeaderboardId});
//
// Build after the screens, so the panels draw on top of them. The services must outlive the panels.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/services/StoreGameServices.h"
#include "services/Local.h"

namespace platform {
class Node;
class UiButton;
class UiCanvas;
class UiGridLayout;
class UiImageView;
class UiText;
} // namespace platform

class GameServicesPanels : public platform::Cloneable<GameServicesPanels, platform::Behaviour> {
public:
    struct Setup {
        platform::StoreGameServices* services = nullptr;
        std::string endlessLeaderboardId;
        std::string levelLeaderboardId;
    };

    // One line of the achievements list.
    struct AchievementRow {
        std::string id;
        platform::Node* node = nullptr;
        platform::UiText* name = nullptr;
        platform::UiText* description = nullptr;
        // Lit when earned.
        platform::UiImageView* badge = nullptr;
        // "LOCKED" while not earned, empty once earned.
        platform::UiText* state = nullptr;
    };
    struct BoardRow {
        platform::UiText* name = nullptr;
        platform::UiText* value = nullptr;
    };

    static constexpr float ROW_HEIGHT = 84.0f;

    GameServicesPanels() = default;
    // A copy is not wired to any services and has no panels.
    GameServicesPanels(const GameServicesPanels& other);
    ~GameServicesPanels() override;

    // Makes the panels (hidden) under `canvasRoot` and listens to the services' view requests. Without
    // services the panels exist but nothing opens them; that is logged.
    static GameServicesPanels* Build(platform::Node& canvasRoot, const Setup& setup);

    // Fill the texts in the current language from the services' store, and show.
    void ShowAchievements();
    void ShowLeaderboards();
    void Close();

    // On a landscape screen the achievements take two columns of the wider panel.
    void Update() override;

    bool achievementsShown() const;
    bool leaderboardsShown() const;

    // Every text the panels can show in `lang` (for the glyph atlas), numbers aside.
    static std::vector<std::string> TextsFor(Local::Language lang);

    const std::vector<AchievementRow>& achievementRows() const { return m_rows; }
    const BoardRow& endlessBoard() const { return m_endless; }
    const BoardRow& levelBoard() const { return m_level; }
    platform::UiText* achievementsTitle() const { return m_achievementsTitle; }
    platform::UiText* leaderboardsTitle() const { return m_leaderboardsTitle; }
    platform::UiButton* achievementsBack() const { return m_achievementsBack; }
    platform::UiButton* leaderboardsBack() const { return m_leaderboardsBack; }

private:
    void MakeNodes();
    platform::Node* MakePanel(const char* name, platform::UiText*& title, platform::UiButton*& back,
                              platform::UiText*& backLabel);
    void MakeAchievementRow(platform::Node& list, const std::string& id);
    BoardRow MakeBoardRow(platform::Node& panel, const char* name, float top);
    void FillBoard(const BoardRow& row, const char* mode, const char* label, const std::string& board) const;

    Setup m_setup;
    platform::Node* m_backdrop = nullptr;
    platform::Node* m_achievementsPanel = nullptr;
    platform::Node* m_leaderboardsPanel = nullptr;
    platform::UiText* m_achievementsTitle = nullptr;
    platform::UiText* m_leaderboardsTitle = nullptr;
    platform::UiButton* m_achievementsBack = nullptr;
    platform::UiButton* m_leaderboardsBack = nullptr;
    platform::UiText* m_achievementsBackLabel = nullptr;
    platform::UiText* m_leaderboardsBackLabel = nullptr;
    std::vector<AchievementRow> m_rows;
    BoardRow m_endless;
    BoardRow m_level;
    bool m_listening = false;
    const platform::UiCanvas* m_canvas = nullptr;
    platform::UiGridLayout* m_grid = nullptr;
    bool m_gridLandscape = false;
};
