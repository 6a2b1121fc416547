// A component attached to a node; templates are copied with their components through Clone.
#pragma once

#include <memory>
#include <unordered_map>

namespace platform {

class Node;
class Component;

// Source-to-copy map of one template copy, so components can point at their copy's own nodes.
class CloneMap {
public:
    void Add(const void* source, void* copy) { m_map[source] = copy; }
    // The copy of `p` when it was part of the copied subtree, else `p` itself (a shared outside object).
    template <class T> T* Remap(T* p) const {
        if (!p) return nullptr;
        auto it = m_map.find(static_cast<const void*>(p));
        return it == m_map.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> m_map;
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;

    Node& node() const { return *m_node; }
    Node* nodePtr() const { return m_node; }

    // A copy of this component for a template copy; the node is attached by the scene.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a whole subtree was copied: point references into the template at the copy.
    virtual void OnCloned(const CloneMap&) {}

protected:
    // Copies user fields only; the copy belongs to no node until the scene attaches it.
    Component(const Component&) : m_node(nullptr) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Node;
    Node* m_node = nullptr;
};

// Gives a component type its Clone from its copy constructor.
template <class Derived, class Base> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace platform
