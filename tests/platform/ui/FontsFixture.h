// A text system with the Noto fonts loaded once per suite, in English, for the suites that lay out text.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/TextSystem.h"

class FontsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        text = new platform::TextSystem();
        loaded = text->LoadFonts(platform::FontSources::SystemDefaults());
    }
    static void TearDownTestSuite() {
        delete text;
        text = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << "the Noto fonts are missing (fonts-noto-core, fonts-noto-cjk)";
        text->SetLanguage("en");
    }
    static inline platform::TextSystem* text = nullptr;
    static inline bool loaded = false;
};
