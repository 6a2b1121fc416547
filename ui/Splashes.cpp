// Making the splash copies, starting a burst and playing it.
#include "ui/Splashes.h"

#include <algorithm>

#include "game/Game.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImageView.h"

// Only the template and the ranges are copied. The splash array and the made flag keep their
// defaults, so the copy's Start makes its own pictures instead of driving the other object's.
Splashes::Splashes(const Splashes& other)
    : Cloneable<Splashes, platform::Behaviour>(other), splashTemplate(other.splashTemplate),
      speedRange(other.speedRange), scaleRange(other.scaleRange), delayRange(other.delayRange),
      durationRange(other.durationRange), positionRange(other.positionRange) {}

void Splashes::Start() {
    // A second Start would otherwise add ten more nodes to the scene and lose the pointers to the
    // first ten.
    if (m_made) return;
    m_made = true;
    splashTimer = HandyUtilities::Timer(1.0f, false);
    if (!splashTemplate || !splashTemplate->nodePtr()) {
        platform::LogWarning("Splashes: '%s' has no splash picture; bursts show nothing",
                             node().name().c_str());
        return;
    }
    platform::Node& tpl = splashTemplate->node();
    for (Splash& s : splashes) {
        platform::Node* copy = node().scene().Instantiate(tpl, tpl.parent());
        s.sprite = copy ? copy->GetComponent<platform::UiImageView>() : nullptr;
        s.delay = HandyUtilities::Timer(1.0f);
        // Copies are hidden by zero scale, not deactivated, so a burst only has to grow them.
        if (copy) copy->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    tpl.SetActive(false);
}

void Splashes::PerformSplash() {
    // The end scheduled by an earlier burst would otherwise cut this one short; clearing the flag
    // lets Update schedule a new end.
    CancelInvoke("Prepare");
    m_prepareScheduled = false;
    active = true;
    splashTimer.Reset();
    platform::Random& random = engine().random();
    // Alpha is forced to 1 because Update fades it, and SetColor below brings back pictures that
    // the last burst left faint.
    const platform::Color paint =
        Game::instance() ? Game::paintColor().WithAlpha(1.0f) : platform::Color::WHITE;
    for (Splash& s : splashes) {
        s.speed = speedRange.Get(random);
        s.scale = scaleRange.Get(random);
        s.delay.SetRate(delayRange.Get(random));
        s.duration = durationRange.Get(random);
        s.ready = false;
        s.delay.Reset();
        if (!s.sprite) continue;
        platform::Node& n = s.sprite->node();
        if (auto* rect = n.GetComponent<platform::RectTransform>())
            rect->anchoredPosition = {positionRange.Get(random), positionRange.Get(random)};
        n.SetLocalRotation(glm::angleAxis(glm::radians(static_cast<float>(random.Range(0, 360))),
                                          glm::vec3(0.0f, 0.0f, 1.0f)));
        s.sprite->SetColor(paint);
    }
}

// Ends a burst, either from the delayed call or just before a new one. Clearing `active` stops
// Update from growing the pictures again.
void Splashes::Prepare() {
    active = false;
    m_prepareScheduled = false;
    for (Splash& s : splashes)
        if (s.sprite) s.sprite->node().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void Splashes::Update() {
    if (engine().input().GetKeyDown(platform::Key::Space)) {
        // PerformSplash leaves the scales alone, so a burst started over a running one would begin
        // with pictures already grown.
        Prepare();
        PerformSplash();
    }
    if (!active) return;
    const float dt = engine().clock().deltaTime();
    for (Splash& s : splashes) {
        // `ready` latches, so the delay is not waited on again until the next burst.
        if (!s.ready && s.delay.Wait(dt)) s.ready = true;
        if (!s.ready || !s.sprite) continue;
        // Counts only from the moment the splash appears; once below zero the picture fades while
        // its scale keeps easing.
        s.duration -= dt;
        if (s.duration < 0.0f)
            s.sprite->SetAlpha(s.sprite->alpha() + (0.0f - s.sprite->alpha()) * std::min(1.0f, dt * 3.0f));
        platform::Node& n = s.sprite->node();
        const glm::vec3 now = n.localScale();
        // Eases by a share of the remaining gap: speed 10 at 0.02 s covers 20% of it. The cap at 1
        // stops a long frame from overshooting.
        const float k = std::min(1.0f, dt * s.speed);
        n.SetLocalScale(now + (glm::vec3(s.scale) - now) * k);
    }
    // Scheduled by the burst's first frame: the burst ends three seconds after it.
    if (!m_prepareScheduled) {
        // Set before the call is scheduled, so later frames of the same burst do not schedule
        // another.
        m_prepareScheduled = true;
        Invoke("Prepare", PREPARE_AFTER, [this] { Prepare(); });
    }
}
