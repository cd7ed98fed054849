// Text boxes through the renderer: ink inside the box only, alignment, and
// captions in every language the game ships.
#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextLayout.h"

namespace rt {
namespace {

// The starting values lie beyond any pixel, so the first hit replaces both. With no ink, left
// stays greater than right.
struct Ink {
  int count = 0, left = 1 << 30, right = -1;
};

// Counts dark pixels by their red channel, which suits dark text on white; faint edge pixels of
// 200 and up are left out. The right and bottom limits are exclusive, so neighbouring areas can
// share a border value without counting a pixel twice.
Ink inkIn(const Renderer& r, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgba8 p = r.pixel(x, y);
      if (p.r < 200) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
  return ink;
}

// The box covers x 100 to 499 and y 100 to 159; the tests below repeat those limits as plain
// numbers, so they must change together.
std::shared_ptr<TextBox> box(const std::string& text, TextBox::Align align = TextBox::Align::Left) {
  auto t = std::make_shared<TextBox>();
  t->setBoxSize(400, 60);
  t->setFontSize(32);
  t->setText(text);
  t->setAlign(align);
  t->setPos(100, 100);
  return t;
}

TEST(RendererText, TextPaintsInsideItsBoxOnly) {
  auto stage = std::make_shared<StageRoot>();
  stage->setBackground(Color::rgb(0xFFFFFF));
  // Far too long for its box: what does not fit is clipped.
  stage->put(box("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
  Renderer r;
  r.render(*stage);
  // Shows that text was painted at all; without it the three zero counts would also pass on a
  // blank page.
  EXPECT_GT(inkIn(r, 100, 100, 500, 160).count, 1000);
  EXPECT_EQ(inkIn(r, 0, 0, 1600, 100).count, 0);
  EXPECT_EQ(inkIn(r, 500, 100, 1600, 160).count, 0);
  EXPECT_EQ(inkIn(r, 0, 160, 1600, 900).count, 0);
}

TEST(RendererText, AlignmentPlacesTheTextInTheBox) {
  int lefts[3];
  TextBox::Align aligns[] = {TextBox::Align::Left, TextBox::Align::Center, TextBox::Align::Right};
  for (int i = 0; i < 3; ++i) {
    auto stage = std::make_shared<StageRoot>();
    stage->setBackground(Color::rgb(0xFFFFFF));
    stage->put(box("123", aligns[i]));
    Renderer r;
    r.render(*stage);
    Ink ink = inkIn(r, 100, 100, 500, 160);
    ASSERT_GT(ink.count, 50);
    lefts[i] = ink.left;
    // The outer alignments must come within 10 pixels of their edge. Centred text is judged only
    // by its left side falling between the other two.
    if (aligns[i] == TextBox::Align::Right) {
      EXPECT_GE(ink.right, 490);
    }
    if (aligns[i] == TextBox::Align::Left) {
      EXPECT_LE(ink.left, 110);
    }
  }
  EXPECT_LT(lefts[0], lefts[1]);
  EXPECT_LT(lefts[1], lefts[2]);
}

TEST(RendererText, CaptionsInEveryLanguageHaveGlyphsAndPaint) {
  const std::pair<const char*, const char*> captions[] = {
      {"english", "Play the level"},   {"arabic", "ابدأ اللعب"},          {"danish", "Spil nu, blåbær"},
      {"french", "Jouer à présent"},   {"german", "Spielen, größer"},      {"greek", "Παίξε τώρα"},
      {"italian", "Gioca più tardi"},  {"japanese", "ゲームを始める"},      {"korean", "게임 시작"},
      {"malay", "Main sekarang"},      {"polish", "Graj teraz, żółw"},      {"portuguese", "Jogar já, ação"},
      {"russian", "Играть сейчас"},    {"spanish", "Jugar, señor"},        {"swedish", "Spela nu, åäö"},
      {"turkish", "Oyna, ğüşıöç"},     {"vietnamese", "Chơi ngay bây giờ"}, {"chineses", "开始游戏"},
      {"chineseT", "開始遊戲"},        {"dutch", "Nu spelen"},
  };
  // One layout store serves all the languages in turn, while each gets its own stage and renderer.
  render::TextLayouts layouts;
  for (const auto& [lang, text] : captions) {
    SCOPED_TRACE(lang);
    EXPECT_EQ(layouts.get("DejaVu Sans", 32, false, text).unknownGlyphs, 0);
    auto stage = std::make_shared<StageRoot>();
    stage->setBackground(Color::rgb(0xFFFFFF));
    stage->put(box(text));
    Renderer r;
    r.render(*stage);
    EXPECT_GT(inkIn(r, 100, 100, 500, 160).count, 100);
  }
}

}  // namespace
}  // namespace rt
