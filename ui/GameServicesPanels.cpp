// The achievements and leaderboards panels: made once at start-up, filled each time they open.
#include "ui/GameServicesPanels.h"

#include <glm/vec2.hpp>

#include "game/Game.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiImageView.h"
#include "platform/ui/UiText.h"
#include "services/AchievementTexts.h"
#include "services/SoundManager.h"

namespace {

using platform::Node;
using platform::RectTransform;
using platform::UiAlignment;

// Upright, centred in the room under a top banner over the menus (100 of a 1280 high screen).
constexpr glm::vec2 PANEL_SIZE{660.0f, 1110.0f};
// Half of the 100 units the banner takes. On a 1280 high canvas the panel then reaches from -605
// to 505 around the centre, leaving 35 at the bottom and 35 under the banner.
constexpr float PANEL_Y = -50.0f;
// On a landscape screen (720 high, a top banner over the menus taking 100): wider and lower, centred in
// the room under such a banner, the back button at the title's right and the list down to the bottom.
constexpr glm::vec2 PANEL_LANDSCAPE{1180.0f, 600.0f};
// The same shift for 720 units of height: the panel spans -350 to 250, which leaves 10 at the
// bottom and 10 under the banner.
constexpr float PANEL_LANDSCAPE_Y = -50.0f;
// Where the back button ends in landscape: 22 from the top plus its height of 96.
constexpr float LIST_TOP_LANDSCAPE = 118.0f;
constexpr float LIST_BOTTOM_LANDSCAPE = 16.0f;
constexpr float BACK_RIGHT_LANDSCAPE = 20.0f;
constexpr float BACK_TOP_LANDSCAPE = 22.0f;
constexpr float COLUMN_GAP = 12.0f;
constexpr float TITLE_TOP = 30.0f;
constexpr float TITLE_HEIGHT = 80.0f;
// The title ends at 30 + 80 = 110, which leaves 6 above the list.
constexpr float LIST_TOP = 116.0f;
// Clears the portrait back button, whose upper edge is at 30 + 96 = 126.
constexpr float LIST_BOTTOM = 132.0f;
constexpr float ROW_SPACING = 2.0f;
constexpr float BADGE_SIZE = 54.0f;
// The badge starts at 14 and is 54 wide, so it ends at 68 and the text keeps 16 away from it.
constexpr float TEXT_LEFT = 84.0f;
constexpr float TEXT_RIGHT = 14.0f;
// "LOCKED" stands at the right of the name's line, wide enough for the longest translation at its size;
// the description has the whole line under them.
constexpr float STATE_WIDTH = 180.0f;
constexpr glm::vec2 BACK_SIZE{320.0f, 96.0f};
// The landscape title keeps clear of the back button on both sides, so it stays centred.
constexpr float TITLE_INSET_LANDSCAPE = BACK_RIGHT_LANDSCAPE + BACK_SIZE.x + 20.0f;
constexpr float BACK_BOTTOM = 30.0f;
constexpr float BOARD_FIRST_TOP = 170.0f;
constexpr float BOARD_HEIGHT = 140.0f;
constexpr float BOARD_GAP = 30.0f;

const platform::Color BACKDROP{0.0f, 0.0f, 0.0f, 0.75f};
const platform::Color PANEL{0.11f, 0.11f, 0.15f, 0.97f};
const platform::Color ROW{1.0f, 1.0f, 1.0f, 0.07f};
const platform::Color BUTTON{0.95f, 0.36f, 0.42f, 1.0f};
const platform::Color EARNED{1.0f, 0.78f, 0.2f, 1.0f};
const platform::Color NOT_EARNED{0.5f, 0.5f, 0.55f, 0.35f};

// The labels the panels show besides the achievements' own texts (keys of the translation table).
constexpr const char* LABELS[] = {"ACHIEVEMENTS", "LEADERBOARD", "BACK", "LOCKED",
                                  "ENDLESS MODE", "LEVEL MODE",  "BEST", "LEVEL"};
constexpr const char* NO_SCORE = "-";

// The RectTransform is added here because callers dereference it without a check.
Node* Child(Node& parent, const char* name) {
    Node* node = parent.scene().CreateNode(name, &parent);
    node->AddComponent<RectTransform>();
    return node;
}

// Stretched between `anchorMin` and `anchorMax`, kept in from the edges by the insets (canvas units).
void Inset(RectTransform& rect, glm::vec2 anchorMin, glm::vec2 anchorMax, float left, float right, float top,
           float bottom) {
    // With stretched anchors the size is relative to the anchored area, so the insets make it
    // negative, and the offset moves the centre by half their difference. Insets of 84 left, 14
    // right, 2 top and 6 bottom give a size of -98 by -8 and an offset of 35 to the right and 2
    // up.
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = glm::vec2(0.5f);
    rect.sizeDelta = glm::vec2(-(left + right), -(top + bottom));
    rect.anchoredPosition = glm::vec2(0.5f * (left - right), 0.5f * (bottom - top));
}

platform::UiImageView* Fill(Node& node, const platform::Color& color) {
    auto* image = node.AddComponent<platform::UiImageView>();
    image->color = color;
    return image;
}

platform::UiText* Label(Node& node, float size, UiAlignment alignment) {
    auto* text = node.AddComponent<platform::UiText>();
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetWrap(false);
    // With wrapping off, a long translation has to shrink to fit its line, down to half the asked
    // size: 34 may go to 17.
    text->SetBestFit(true, size * 0.5f, size);
    // Labels sit on rows and buttons; the touches are theirs.
    text->raycastTarget = false;
    return text;
}

void PlayTap() {
    if (SoundManager* sound = Game::sound()) sound->Play(sound->buttonTap, 1.0f);
}

} // namespace

// Hands only the base part over. The view listener captured the original's pointer, so requests
// keep going to the original.
GameServicesPanels::GameServicesPanels(const GameServicesPanels& other) : Cloneable(other) {
    platform::LogWarning("GameServicesPanels: a copy has no panels and opens on no request");
}

// The listener holds a bare pointer to this object and must go before it does. Only an object that
// registered one clears it. The services are used here, so they have to outlive the panels.
GameServicesPanels::~GameServicesPanels() {
    if (m_listening && m_setup.services) m_setup.services->SetViewListener({});
}

// The setup and the canvas are stored before MakeNodes, which reads the services to choose its
// rows. The listener comes last, so a request can't arrive before the nodes it needs exist.
GameServicesPanels* GameServicesPanels::Build(platform::Node& canvasRoot, const Setup& setup) {
    Node* root = Child(canvasRoot, "Game Services Panels");
    root->GetComponent<RectTransform>()->StretchToParent();
    auto* panels = root->AddComponent<GameServicesPanels>();
    panels->m_setup = setup;
    panels->m_canvas = canvasRoot.GetComponent<platform::UiCanvas>();
    panels->MakeNodes();
    // The nodes are already made at this point, so the returned object can still be shown by a
    // direct call; it just receives no requests.
    if (!setup.services) {
        platform::LogWarning("GameServicesPanels: no local game services; the panels never open");
        return panels;
    }
    if (setup.services->hasViewListener())
        platform::LogWarning(
            "GameServicesPanels: the game services had another view listener; it is replaced");
    setup.services->SetViewListener([panels](platform::StoreGameServices::View view) {
        if (view == platform::StoreGameServices::View::Achievements)
            panels->ShowAchievements();
        else
            panels->ShowLeaderboards();
    });
    panels->m_listening = true;
    return panels;
}

// Builds everything once and leaves it inactive; the Show methods only fill in texts and switch
// nodes on, so they rely on this having run.
void GameServicesPanels::MakeNodes() {
    Node& root = node();
    m_backdrop = Child(root, "Backdrop");
    m_backdrop->GetComponent<RectTransform>()->StretchToParent();
    // The backdrop takes every touch, so nothing under the open panel reacts.
    Fill(*m_backdrop, BACKDROP);
    m_backdrop->SetActive(false);

    m_achievementsPanel =
        MakePanel("Achievements Panel", m_achievementsTitle, m_achievementsBack, m_achievementsBackLabel);
    Node* list = Child(*m_achievementsPanel, "List");
    RectTransform& listRect = *list->GetComponent<RectTransform>();
    // Applied only to let the rect work out its landscape placement, which is copied out before
    // the portrait insets overwrite it. In the opposite order the list would be left with the
    // landscape insets in portrait.
    Inset(listRect, glm::vec2(0.0f), glm::vec2(1.0f), 20.0f, 20.0f, LIST_TOP_LANDSCAPE,
          LIST_BOTTOM_LANDSCAPE);
    const RectTransform::Placement listLandscape = listRect.placement();
    Inset(listRect, glm::vec2(0.0f), glm::vec2(1.0f), 20.0f, 20.0f, LIST_TOP, LIST_BOTTOM);
    listRect.SetLandscapePlacement(listLandscape);
    auto* grid = m_grid = list->AddComponent<platform::UiGridLayout>();
    // The panel's 660 less the list's insets of 20 on each side gives 620, one full-width column.
    // Update uses the same 40, so all three must change together.
    grid->cellSize = glm::vec2(PANEL_SIZE.x - 40.0f, ROW_HEIGHT);
    grid->spacing = glm::vec2(0.0f, ROW_SPACING);
    grid->constraint = platform::UiGridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = UiAlignment::UpperCenter;
    // The services decide which achievements exist and in what order; without them the text table
    // supplies the rows, so the panel is never built empty for lack of services alone.
    if (m_setup.services) {
        m_rows.reserve(m_setup.services->achievementIds().size());
        for (const std::string& id : m_setup.services->achievementIds())
            MakeAchievementRow(*list, id);
    } else {
        for (const AchievementText& text : AchievementTexts::All())
            MakeAchievementRow(*list, text.id);
    }

    m_leaderboardsPanel =
        MakePanel("Leaderboards Panel", m_leaderboardsTitle, m_leaderboardsBack, m_leaderboardsBackLabel);
    m_endless = MakeBoardRow(*m_leaderboardsPanel, "Endless Board", BOARD_FIRST_TOP);
    m_level = MakeBoardRow(*m_leaderboardsPanel, "Level Board", BOARD_FIRST_TOP + BOARD_HEIGHT + BOARD_GAP);
}

// The rects carry their own landscape placements, but the grid's cells and columns do not, so they
// are switched here. The orientation is checked on each call and the grid is touched only when it
// differs from the one last applied.
void GameServicesPanels::Update() {
    const bool landscape = m_canvas && m_canvas->landscape();
    if (!m_grid || landscape == m_gridLandscape) return;
    m_gridLandscape = landscape;
    // In landscape two columns share the width: (1180 - 40 - 12) / 2 = 564, and 564 + 12 + 564
    // fills the 1140 of the list exactly.
    const float width = landscape ? 0.5f * (PANEL_LANDSCAPE.x - 40.0f - COLUMN_GAP) : PANEL_SIZE.x - 40.0f;
    m_grid->cellSize = glm::vec2(width, ROW_HEIGHT);
    m_grid->spacing = glm::vec2(landscape ? COLUMN_GAP : 0.0f, ROW_SPACING);
    m_grid->constraintCount = landscape ? 2 : 1;
}

// Makes the frame both panels share and hands the title, button and button label back through the
// references, as their texts are set only when a panel opens. The panel starts inactive.
platform::Node* GameServicesPanels::MakePanel(const char* name, platform::UiText*& title,
                                              platform::UiButton*& back, platform::UiText*& backLabel) {
    Node* panel = Child(node(), name);
    RectTransform& panelRect = *panel->GetComponent<RectTransform>();
    panelRect.sizeDelta = PANEL_SIZE;
    panelRect.anchoredPosition = glm::vec2(0.0f, PANEL_Y);
    // Starts as a copy of the portrait placement, so only the size and position differ and the
    // anchors and pivot stay shared.
    RectTransform::Placement landscape = panelRect.placement();
    landscape.sizeDelta = PANEL_LANDSCAPE;
    landscape.anchoredPosition = glm::vec2(0.0f, PANEL_LANDSCAPE_Y);
    panelRect.SetLandscapePlacement(landscape);
    Fill(*panel, PANEL);
    panel->SetActive(false);

    Node* titleNode = Child(*panel, "Title");
    RectTransform& titleRect = *titleNode->GetComponent<RectTransform>();
    titleRect.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
    titleRect.pivot = glm::vec2(0.5f, 1.0f);
    titleRect.anchoredPosition = glm::vec2(0.0f, -TITLE_TOP);
    titleRect.sizeDelta = glm::vec2(-40.0f, TITLE_HEIGHT);
    RectTransform::Placement titleLandscape = titleRect.placement();
    // The inset is 20 + 320 + 20 = 360 on each side, leaving 1180 - 720 = 460 for the title.
    // Taking it from both sides keeps the title centred though the button is only on the right.
    titleLandscape.sizeDelta.x = -2.0f * TITLE_INSET_LANDSCAPE;
    titleRect.SetLandscapePlacement(titleLandscape);
    title = Label(*titleNode, 56.0f, UiAlignment::MiddleCenter);

    Node* backNode = Child(*panel, "Back");
    RectTransform& backRect = *backNode->GetComponent<RectTransform>();
    backRect.SetAnchors(glm::vec2(0.5f, 0.0f), glm::vec2(0.5f, 0.0f));
    backRect.pivot = glm::vec2(0.5f, 0.0f);
    backRect.anchoredPosition = glm::vec2(0.0f, BACK_BOTTOM);
    backRect.sizeDelta = BACK_SIZE;
    // In landscape the button hangs from the panel's top right corner, so its offsets are
    // negative: 20 to the left and 22 down. This frees the bottom strip for the list.
    backRect.SetLandscapePlacement({glm::vec2(1.0f), glm::vec2(1.0f), glm::vec2(1.0f),
                                    glm::vec2(-BACK_RIGHT_LANDSCAPE, -BACK_TOP_LANDSCAPE), BACK_SIZE});
    Fill(*backNode, BUTTON);
    back = backNode->AddComponent<platform::UiButton>();
    back->onClick.AddListener([this] {
        PlayTap();
        Close();
    });
    Node* labelNode = Child(*backNode, "Label");
    labelNode->GetComponent<RectTransform>()->StretchToParent();
    backLabel = Label(*labelNode, 40.0f, UiAlignment::MiddleCenter);
    return panel;
}

// Makes one row and appends it to m_rows, which keeps the id and the pointers ShowAchievements
// needs. The texts are left empty until then.
void GameServicesPanels::MakeAchievementRow(platform::Node& list, const std::string& id) {
    AchievementRow row;
    row.id = id;
    row.node = Child(list, "Achievement");
    Fill(*row.node, ROW);

    Node* badge = Child(*row.node, "Badge");
    RectTransform& badgeRect = *badge->GetComponent<RectTransform>();
    badgeRect.SetAnchors(glm::vec2(0.0f, 0.5f), glm::vec2(0.0f, 0.5f));
    badgeRect.pivot = glm::vec2(0.0f, 0.5f);
    badgeRect.anchoredPosition = glm::vec2(14.0f, 0.0f);
    badgeRect.sizeDelta = glm::vec2(BADGE_SIZE);
    row.badge = Fill(*badge, NOT_EARNED);

    Node* name = Child(*row.node, "Name");
    // The upper half of the row. The right inset is 14 + 180 + 8 = 202, so even a long name stops
    // 8 short of the state label.
    Inset(*name->GetComponent<RectTransform>(), glm::vec2(0.0f, 0.5f), glm::vec2(1.0f), TEXT_LEFT,
          TEXT_RIGHT + STATE_WIDTH + 8.0f, 6.0f, 0.0f);
    row.name = Label(*name, 34.0f, UiAlignment::LowerLeft);

    Node* description = Child(*row.node, "Description");
    Inset(*description->GetComponent<RectTransform>(), glm::vec2(0.0f), glm::vec2(1.0f, 0.5f), TEXT_LEFT,
          TEXT_RIGHT, 2.0f, 6.0f);
    row.description = Label(*description, 24.0f, UiAlignment::UpperLeft);

    Node* state = Child(*row.node, "State");
    RectTransform& stateRect = *state->GetComponent<RectTransform>();
    // Three quarters of the height is the middle of the upper half, which puts the state on the
    // name's line.
    stateRect.SetAnchors(glm::vec2(1.0f, 0.75f), glm::vec2(1.0f, 0.75f));
    stateRect.pivot = glm::vec2(1.0f, 0.5f);
    stateRect.anchoredPosition = glm::vec2(-TEXT_RIGHT, 3.0f);
    stateRect.sizeDelta = glm::vec2(STATE_WIDTH, 0.5f * ROW_HEIGHT - 6.0f);
    row.state = Label(*state, 24.0f, UiAlignment::MiddleRight);

    // Only warns: the row is still made, so an achievement missing from the text table stays
    // visible under its id.
    if (!AchievementTexts::Find(id))
        platform::LogWarning("GameServicesPanels: achievement '%s' has no texts; its id is shown",
                             id.c_str());
    m_rows.push_back(row);
}

// `top` is the distance from the panel's upper edge to the row's; it is negated because positions
// count upwards. The first board is at 170 and the second at 170 + 140 + 30 = 340. The name takes
// the upper half of the row, the value the lower.
GameServicesPanels::BoardRow GameServicesPanels::MakeBoardRow(platform::Node& panel, const char* name,
                                                              float top) {
    Node* rowNode = Child(panel, name);
    RectTransform& rect = *rowNode->GetComponent<RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
    rect.pivot = glm::vec2(0.5f, 1.0f);
    rect.anchoredPosition = glm::vec2(0.0f, -top);
    rect.sizeDelta = glm::vec2(-40.0f, BOARD_HEIGHT);
    Fill(*rowNode, ROW);

    BoardRow row;
    Node* title = Child(*rowNode, "Name");
    Inset(*title->GetComponent<RectTransform>(), glm::vec2(0.0f, 0.5f), glm::vec2(1.0f), 24.0f, 24.0f, 10.0f,
          0.0f);
    row.name = Label(*title, 34.0f, UiAlignment::MiddleLeft);
    Node* value = Child(*rowNode, "Value");
    Inset(*value->GetComponent<RectTransform>(), glm::vec2(0.0f), glm::vec2(1.0f, 0.5f), 24.0f, 24.0f, 0.0f,
          10.0f);
    row.value = Label(*value, 48.0f, UiAlignment::MiddleRight);
    return row;
}

// Texts and badges are read anew at each opening, so a changed language or a newly earned
// achievement shows up the next time. An already open panel is not refreshed.
void GameServicesPanels::ShowAchievements() {
    m_achievementsTitle->SetText(Local::Localize("ACHIEVEMENTS"));
    m_achievementsBackLabel->SetText(Local::Localize("BACK"));
    for (const AchievementRow& row : m_rows) {
        const AchievementText* text = AchievementTexts::Find(row.id);
        row.name->SetText(text ? Local::Localize(text->name) : row.id);
        row.description->SetText(text ? Local::Localize(text->description, false) : std::string());
        const bool earned = m_setup.services && m_setup.services->AchievementCompleted(row.id);
        row.badge->color = earned ? EARNED : NOT_EARNED;
        row.state->SetText(earned ? std::string() : Local::Localize("LOCKED"));
    }
    // Both panels share the one backdrop, so the other panel is switched off first and only one is
    // ever left showing.
    m_leaderboardsPanel->SetActive(false);
    m_backdrop->SetActive(true);
    m_achievementsPanel->SetActive(true);
}

void GameServicesPanels::ShowLeaderboards() {
    m_leaderboardsTitle->SetText(Local::Localize("LEADERBOARD"));
    m_leaderboardsBackLabel->SetText(Local::Localize("BACK"));
    FillBoard(m_endless, "ENDLESS MODE", "BEST", m_setup.endlessLeaderboardId);
    FillBoard(m_level, "LEVEL MODE", "LEVEL", m_setup.levelLeaderboardId);
    m_achievementsPanel->SetActive(false);
    m_backdrop->SetActive(true);
    m_leaderboardsPanel->SetActive(true);
}

void GameServicesPanels::FillBoard(const BoardRow& row, const char* mode, const char* label,
                                   const std::string& board) const {
    row.name->SetText(Local::Localize(mode));
    const platform::StoreGameServices* services = m_setup.services;
    // A dash stands for no services, no configured board or no score yet. Asking HasScore first
    // keeps a board never scored on apart from one whose best is 0.
    if (!services || board.empty() || !services->HasScore(board)) {
        row.value->SetText(NO_SCORE);
        return;
    }
    row.value->SetText(Local::Localize(label) + " " + std::to_string(services->BestScore(board)));
}

// Only hides the nodes. They are kept and filled again at the next opening.
void GameServicesPanels::Close() {
    m_achievementsPanel->SetActive(false);
    m_leaderboardsPanel->SetActive(false);
    m_backdrop->SetActive(false);
}

// The pointer is checked because an object whose MakeNodes has not run, such as a copy, has no
// panel.
bool GameServicesPanels::achievementsShown() const {
    return m_achievementsPanel && m_achievementsPanel->activeSelf();
}

bool GameServicesPanels::leaderboardsShown() const {
    return m_leaderboardsPanel && m_leaderboardsPanel->activeSelf();
}

// Collects the panels' texts in a given language without needing a panel or changing the current
// language. The name and description flags must match those used when the panel is filled, and a
// new label must be added to LABELS or it will be absent here.
std::vector<std::string> GameServicesPanels::TextsFor(Local::Language lang) {
    std::vector<std::string> texts;
    for (const AchievementText& text : AchievementTexts::All()) {
        texts.push_back(Local::Localize(text.name, lang, true));
        texts.push_back(Local::Localize(text.description, lang, false));
    }
    for (const char* label : LABELS)
        texts.push_back(Local::Localize(label, lang, true));
    // Covers what the boards build at run time: the digits of a score, the space before it and the
    // dash shown when there is none.
    texts.emplace_back("0123456789 -");
    return texts;
}
