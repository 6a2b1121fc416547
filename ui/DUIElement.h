// The base of every panel-framework element: a component with a UI rectangle, a show/hide life cycle and
// the canvas that owns it.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace DynamicUI {

class DUICanvas;

class DUIElement : public platform::Behaviour {
public:
    DUIElement() = default;

    DUICanvas* parentCanvas() const { return m_parentCanvas; }
    // Looked up on the node and cached the first time; null (with a log line) when the node has none.
    platform::RectTransform* rectTransform();
    bool isVisible() const { return m_visible; }
    bool initialized() const { return m_initialized; }

    void Awake() override;

    virtual void Init(DUICanvas* canvas);
    virtual void Init();
    virtual void Show();
    virtual void Hide();
    virtual void OnShow() {}
    virtual void OnHide() {}

    void SetActive(bool active);

    // Set up before the node first activates (or before the director's Init).
    void SetInitializeOnAwake(bool on) { m_initializeOnAwake = on; }
    void SetDisableOnHide(bool on) { m_disableOnHide = on; }

protected:
    DUIElement(const DUIElement& other)
        : platform::Behaviour(other), m_initializeOnAwake(other.m_initializeOnAwake),
          m_disableOnHide(other.m_disableOnHide) {}

    bool m_initializeOnAwake = true;
    bool m_disableOnHide = true;
    bool m_visible = false;
    bool m_isActive = false;
    bool m_initialized = false;
    platform::RectTransform* m_rectTransform = nullptr;
    DUICanvas* m_parentCanvas = nullptr;

private:
    bool m_warnedNoRect = false;
};

} // namespace DynamicUI
