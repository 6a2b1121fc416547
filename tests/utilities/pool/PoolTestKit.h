// Pooled test components and a scene fixture shared by the pool tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "utilities/pool/Pool.h"
#include "utilities/pool/PoolBase.h"
#include "utilities/pool/PooledObject.h"

namespace pool_test {

using HandyUtilities::PoolSystem::Pool;
using HandyUtilities::PoolSystem::PoolBase;
using HandyUtilities::PoolSystem::PooledObject;

// A poolable component that remembers which template it came from and what the pool did to it.
class Token : public platform::Cloneable<Token, PooledObject<Token>> {
public:
    Token* Object() override { return this; }
    void Init() override {
        ++initCalls;
        PooledObject<Token>::Init();
    }
    void ResetObject() override {
        ++resetCalls;
        PooledObject<Token>::ResetObject();
    }

    int kind = 0;
    int initCalls = 0;
    int resetCalls = 0;
};

// A second component, to see that copies carry all of the template's components.
class Marker : public platform::Cloneable<Marker, platform::Behaviour> {
public:
    int label = 0;
};

class PoolFixture : public ::testing::Test {
protected:
    // A template node carrying a Token of that kind.
    Token& MakeTemplate(const std::string& name, int kind = 0) {
        platform::Node* node = engine.scene().CreateNode(name);
        Token* token = node->AddComponent<Token>();
        token->kind = kind;
        return *token;
    }
    platform::Node& MakeNode(const std::string& name) { return *engine.scene().CreateNode(name); }

    // Index of a copy in the pool, -1 for null or a stranger.
    template <class P, class Item> static int IndexIn(const P& pool, const Item* item) {
        if (!item) return -1;
        const auto objects = pool.objects();
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i] == item) return static_cast<int>(i);
        return -2;
    }
    // Shows the copies marked true, hides the others.
    static void SetInUse(Pool<Token>& pool, std::initializer_list<bool> inUse) {
        int i = 0;
        for (bool on : inUse)
            pool[i++]->SetActive(on);
    }
    static void MoveCursorTo(PoolBase& pool, int order) {
        while (pool.order() != order)
            pool.SkipNext();
    }
    // Counts over-use events of a pool from now on.
    void CountOverUse(PoolBase& pool) {
        pool.onOverUse().AddListener([this] { ++overUse; });
    }

    platform::Engine engine{7};
    int overUse = 0;
};

} // namespace pool_test
