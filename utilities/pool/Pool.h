// The typed pool: a fixed number of copies of a PooledObject<T> template, made up front and handed out again.
#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "platform/log/Log.h"
#include "utilities/pool/PoolBase.h"
#include "utilities/pool/PoolItemView.h"
#include "utilities/pool/PooledObject.h"

namespace HandyUtilities::PoolSystem {

template <class T> class Pool : public PoolBase {
public:
    struct Access {
        using Stored = PooledObject<T>;
        using Yield = T*;
        static T* Object(Stored* item) { return item->Object(); }
        static bool IsReady(const Stored* item) { return item->IsReadyToPick(); }
    };
    using View = PoolItemView<Access>;

    // `size` copies of one template, made now; each is Init-ed and hidden.
    Pool(T& source, int size) {
        T* one = &source;
        Build(std::span<T* const>(&one, 1), size);
    }
    // Copy i is made from sources[i % sources.size()].
    Pool(std::span<T* const> sources, int size) { Build(sources, size); }

    // The copies in creation order.
    std::span<PooledObject<T>* const> objects() const { return m_objects; }
    // The Object of copy i; null (logged) out of range.
    T* operator[](int i) const {
        if (i < 0 || i >= m_size) {
            platform::LogError("Pool: copy %d asked of a pool of %d", i, m_size);
            return nullptr;
        }
        return m_objects[static_cast<std::size_t>(i)]->Object();
    }
    typename View::Iterator begin() const { return GetObjects().begin(); }
    typename View::Iterator end() const { return GetObjects().end(); }
    View GetObjects() const { return View(objects(), PoolItemFilter::All); }
    // readyOnly true: only free copies; false: only copies in use.
    View GetObjects(bool readyOnly) const {
        return View(objects(), readyOnly ? PoolItemFilter::ReadyOnly : PoolItemFilter::InUseOnly);
    }

    // Strict rotation without a check: a copy still in use is handed out again.
    T* Pick() {
        if (!CanPick("Pool::Pick")) return nullptr;
        PooledObject<T>* item = At(TakeAtCursor());
        item->Pick();
        return item->Object();
    }
    // The first free copy from the cursor; null (and over-use) when every copy is in use.
    T* PickReadyOne() {
        if (!CanPick("Pool::PickReadyOne")) return nullptr;
        const Found found = TakeReady([this](int i) { return At(i)->IsReadyToPick(); });
        if (!found.ready) return nullptr;
        PooledObject<T>* item = At(found.index);
        item->Pick();
        return item->Object();
    }
    T* NextItemToPick() const {
        if (!CanPick("Pool::NextItemToPick")) return nullptr;
        return At(m_order)->Object();
    }
    // Moves the cursor onto the first free copy without picking it; after a full circle (over-use)
    // answers the copy in use at the unchanged cursor.
    T* NextReadyItemToPick() {
        if (!CanPick("Pool::NextReadyItemToPick")) return nullptr;
        const Found found = PeekReady([this](int i) { return At(i)->IsReadyToPick(); });
        return At(found.index)->Object();
    }
    void Reset() override {
        for (PooledObject<T>* item : m_objects)
            item->ResetObject();
        RewindAfterReset();
    }

private:
    static_assert(std::is_base_of_v<PooledObject<T>, T>,
                  "Pool<T> holds components derived from PooledObject<T>");

    PooledObject<T>* At(int i) const { return m_objects[static_cast<std::size_t>(i)]; }

    void Build(std::span<T* const> sources, int size) {
        const std::vector<T*> usable = UsableSources(sources, "Pool");
        if (!BeginBuild(usable.empty() ? nullptr : usable.front()->nodePtr(), size, "Pool")) return;
        m_objects.reserve(static_cast<std::size_t>(m_size));
        for (int i = 0; i < m_size; ++i) {
            const T& source = *usable[static_cast<std::size_t>(i) % usable.size()];
            platform::Node* copy = CopyOf(source.node());
            T* item = CounterpartIn(*copy, source);
            if (!item) continue;
            m_objects.push_back(item);
            item->Init();
            item->SetActive(false);
        }
        EndBuild(static_cast<int>(m_objects.size()), "Pool");
    }

    std::vector<PooledObject<T>*> m_objects;
};

} // namespace HandyUtilities::PoolSystem
