// Labels on a canvas: glyph quads from the baked atlas, crisp on whole pixels at the window's scale,
// a bake after the window's scale changed, outlines under every letter, and counters that update without
// allocating.
#include <gtest/gtest.h>

#include "FontsFixture.h"

#include <cmath>

#include "UiTestCanvas.h"
#include "platform/log/Log.h"
#include "platform/ui/TextSystem.h"
#include "platform/ui/UiText.h"
#include "support/AllocationCount.h"

using namespace platform;

namespace {

class UiTextTest : public FontsFixture {
protected:
    void SetUp() override {
        FontsFixture::SetUp();
        if (HasFatalFailure()) return;
        ui.canvas->SetTextSystem(text);
        label = ui.Element("label", nullptr, {}, {600.0f, 300.0f})
                    ->node()
                    .AddComponent<UiText>("HIGH\r\n12", 40.0f);
        label->SetAlignment(UiAlignment::MiddleCenter);
    }
    int GlyphQuads() const {
        int n = 0;
        for (const UiBatch& b : ui.target.list.batches())
            if (b.texture == text->atlasTexture()) n += b.count / 6;
        return n;
    }
    uitest::UiTestCanvas ui{1080, 1920};
    UiText* label = nullptr;
};

TEST_F(UiTextTest, DrawsEachGlyphFromTheAtlasOnWholePixels) {
    ui.canvas->BakeText({});
    ui.Frame();
    ASSERT_GT(text->atlasTexture(), 0);
    EXPECT_EQ(GlyphQuads(), 6);
    EXPECT_EQ(text->atlas().misses(), 0);
    // Baked for 40 units at 1.5 px a unit: each texel is one screen pixel, and quads start on pixels.
    EXPECT_EQ(text->atlas().tierPixelSize(text->atlas().TierFor(60.0f)), 60.0f);
    for (const UiVertex& v : ui.target.list.vertices()) {
        const float px = v.position.x * ui.canvas->scale(), py = v.position.y * ui.canvas->scale();
        EXPECT_NEAR(px, std::round(px), 1e-2f);
        EXPECT_NEAR(py, std::round(py), 1e-2f);
    }
    // The two-line block is centred in the label's rect: the first baseline lies in its upper line box.
    EXPECT_EQ(label->block().lines, 2);
    const float height = label->node().GetComponent<RectTransform>()->worldRect().height();
    const float top = 0.5f * (height - label->block().height), lineHeight = 0.5f * label->block().height;
    EXPECT_GT(label->glyphs()[0].position.y, top + 0.5f * lineHeight);
    EXPECT_LT(label->glyphs()[0].position.y, top + lineHeight);
    EXPECT_NEAR(label->glyphs()[4].position.y - label->glyphs()[0].position.y, lineHeight, 1e-3f);
}

TEST_F(UiTextTest, AtlasIsUploadedOncePerBake) {
    ui.canvas->BakeText({});
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(ui.target.textures, 1);
    ui.canvas->BakeText({});
    ui.Frame();
    EXPECT_EQ(ui.target.textures, 2);
}

TEST_F(UiTextTest, TextThatWasNotBakedIsCountedNotDrawn) {
    ui.canvas->BakeText({});
    label->SetText("\xE5\xAD\x97");
    LogCapture log;
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(text->atlas().misses(), 2);
    EXPECT_EQ(GlyphQuads(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(UiTextTest, AWindowOfAnotherScaleAsksForANewBake) {
    ui.canvas->BakeText({});
    ui.Frame();
    EXPECT_FALSE(ui.canvas->needsRebake());
    ui.engine.screen().width = 540;
    ui.engine.screen().height = 960;
    ui.Frame();
    EXPECT_TRUE(ui.canvas->needsRebake());
    // Still drawn meanwhile, from the nearest size.
    EXPECT_EQ(GlyphQuads(), 6);
    ui.canvas->Rebake();
    EXPECT_FALSE(ui.canvas->needsRebake());
    EXPECT_EQ(text->atlas().tierPixelSize(0), 30.0f);
}

TEST_F(UiTextTest, ALabelWithBestFitShrinksIntoItsRect) {
    label->SetText("A LONG MESSAGE THAT MUST FIT");
    label->SetBestFit(true, 10.0f, 80.0f);
    ui.canvas->BakeText({});
    ui.Frame();
    EXPECT_LT(label->drawnFontSize(), 80.0f);
    EXPECT_TRUE(label->block().fits);
    EXPECT_EQ(text->atlas().misses(), 0);
}

TEST_F(UiTextTest, ACounterUpdatesWithoutAllocating) {
    const std::string numbers[] = {"12", "13", "14", "99", "100", "101"};
    ui.canvas->BakeText({});
    ui.Frame();
    ui.Frame();
    testsupport::AllocationCount count;
    for (const std::string& n : numbers) {
        label->SetText(n);
        ui.Frame();
    }
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(GlyphQuads(), 3);
}

TEST_F(UiTextTest, AnOutlinedTextRingsEveryLetterBeforeDrawingAnyAndAllocatesNothing) {
    const float width = 4.0f;
    label->SetOutline(Color{0.0f, 0.0f, 0.1f, 0.85f}, width);
    label->color.a = 0.5f;
    ui.canvas->BakeText({});
    ui.Frame();
    const auto b = ui.target.list.batches();
    const auto v = ui.target.list.vertices();
    ASSERT_EQ(b.size(), 2u);
    ASSERT_TRUE(b[0].outlined);
    EXPECT_FALSE(b[1].outlined);
    ASSERT_EQ(b[0].count, 36);
    ASSERT_EQ(b[1].count, 36);
    // Texels a pixel each: the nearest texel serves; each copy at the text's own alpha as well.
    EXPECT_FALSE(b[0].filtered);
    EXPECT_NEAR(b[0].outline.a, 0.85f * 0.5f, 1e-5f);
    const GlyphAtlas& atlas = text->atlas();
    const float scale = ui.canvas->scale();
    for (int q = 0; q < 6; ++q) {
        SCOPED_TRACE(q);
        const UiVertex* ring = &v[static_cast<std::size_t>(q * 6)];
        const UiVertex* letter = &v[static_cast<std::size_t>(36 + q * 6)];
        // Corners 0 and 2 are the quad's top left and bottom right.
        EXPECT_LE(ring[0].position.x, letter[0].position.x - width);
        EXPECT_LE(ring[0].position.y, letter[0].position.y - width);
        EXPECT_GE(ring[2].position.x, letter[2].position.x + width);
        EXPECT_GE(ring[2].position.y, letter[2].position.y + width);
        EXPECT_LE(ring[2].position.x, letter[2].position.x + width + 2.0f / scale);
        // The reach in texels is the width in pixels; the taps stay in the letter's cell and its border.
        EXPECT_NEAR(ring[0].reach.x * static_cast<float>(atlas.width()), width * scale, 1e-3f);
        EXPECT_NEAR(ring[0].color.x, letter[0].uv.x - 0.5f / static_cast<float>(atlas.width()), 1e-6f);
        EXPECT_NEAR(ring[0].color.w, letter[2].uv.y + 0.5f / static_cast<float>(atlas.height()), 1e-6f);
    }
    const std::string numbers[] = {"12", "13", "100", "101"};
    ui.Frame();
    testsupport::AllocationCount count;
    for (const std::string& n : numbers) {
        label->SetText(n);
        ui.Frame();
    }
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(GlyphQuads(), 6);
}

} // namespace
