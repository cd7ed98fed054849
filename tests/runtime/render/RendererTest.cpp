// Pixel checks of the renderer on small scenes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

const Rgba8 kWhite{255, 255, 255, 255};
const Rgba8 kRed{255, 0, 0, 255};
const Rgba8 kBlue{0, 0, 255, 255};

// White gives untouched pixels 255 in every channel, so translucent paint has a known colour to
// blend with.
std::shared_ptr<StageRoot> whiteStage() {
  auto s = std::make_shared<StageRoot>();
  s->setBackground(Color::rgb(0xFFFFFF));
  return s;
}

// Wraps one item in a node. The item keeps its local coordinates and the node's position moves it,
// so a rectangle at 0,0 in a node at 100,50 starts at stage pixel 100,50.
std::shared_ptr<ShapeNode> shape(ShapeItem item, double x = 0, double y = 0) {
  auto n = std::make_shared<ShapeNode>();
  n->items().push_back(std::move(item));
  n->setPos(x, y);
  return n;
}

// Compares channel by channel, alpha included. The small default tolerance absorbs rounding in
// blending; callers pass 0 where a pixel must be untouched.
bool near(Rgba8 a, Rgba8 b, int tol = 2) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

::testing::AssertionResult pixelIs(const Renderer& r, int x, int y, Rgba8 want, int tol = 2) {
  Rgba8 got = r.pixel(x, y);
  if (near(got, want, tol)) return ::testing::AssertionSuccess();
  // The casts make the channels print as numbers; byte-sized values would stream as characters.
  return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(got.r) << "," << int(got.g)
                                       << "," << int(got.b) << "," << int(got.a) << ", want " << int(want.r) << ","
                                       << int(want.g) << "," << int(want.b) << "," << int(want.a);
}

// Every pixel of two renderers, compared.
int differingPixels(const Renderer& a, const Renderer& b) {
  // Walks the bounds of the first renderer, so both must have the same size. Equality is exact
  // here, with no tolerance.
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.pixel(x, y) == b.pixel(x, y))) ++n;
  return n;
}

TEST(Renderer, RedRectangleIsRedWhereItShouldBe) {
  auto stage = whiteStage();
  // Covers x 100 to 299 and y 50 to 149. The checks below take the first and last covered pixels
  // and their neighbours just outside, so a shift by one pixel fails.
  stage->put(shape(ShapeItem::rect(0, 0, 200, 100, Color::rgb(0xFF0000)), 100, 50));
  Renderer r;
  r.render(*stage);
  EXPECT_EQ(r.width(), 1600);
  EXPECT_EQ(r.height(), 900);
  EXPECT_TRUE(pixelIs(r, 100, 50, kRed));
  EXPECT_TRUE(pixelIs(r, 299, 149, kRed));
  EXPECT_TRUE(pixelIs(r, 200, 100, kRed));
  EXPECT_TRUE(pixelIs(r, 99, 50, kWhite));
  EXPECT_TRUE(pixelIs(r, 300, 100, kWhite));
  EXPECT_TRUE(pixelIs(r, 200, 150, kWhite));
  EXPECT_TRUE(pixelIs(r, 1599, 899, kWhite));
}

TEST(Renderer, ShapesCoverTheirGeometry) {
  auto rounded = ShapeItem::rect(0, 0, 100, 100, Color::rgb(0xFF0000));
  rounded.kind = ShapeItem::RoundRect;
  rounded.radius = 30;
  ShapeItem tri;  // a triangle with the even-odd rule around an inner square hole
  tri.kind = ShapeItem::Path;
  tri.fill = Color::rgb(0xFF0000);
  tri.fillRule = ShapeItem::FillRule::EvenOdd;
  // Two closed squares, 0 to 100 and 25 to 75. A ray from (50,50) crosses both outlines, an even
  // number, so that point stays empty; from (10,50) it sits inside the outer one only and is
  // filled.
  tri.path = {{PathOp::Move, 0, 0}, {PathOp::Line, 100, 0}, {PathOp::Line, 100, 100}, {PathOp::Line, 0, 100},
              {PathOp::Close}, {PathOp::Move, 25, 25}, {PathOp::Line, 75, 25}, {PathOp::Line, 75, 75},
              {PathOp::Line, 25, 75}, {PathOp::Close}};
  ShapeItem curve;  // a quadratic bulge above the line y = 100
  curve.kind = ShapeItem::Path;
  curve.fill = Color::rgb(0xFF0000);
  // Halfway along, the curve is at y = 0.25*100 + 0.5*0 + 0.25*100 = 50, not at the control
  // point's 0. So (50,60) lies under the arch and (10,40) above it.
  curve.path = {{PathOp::Move, 0, 100}, {PathOp::Quad, 50, 0, 100, 100}, {PathOp::Close}};
  ShapeItem outline = ShapeItem::rect(10, 10, 80, 80, Color::rgb(0, 0));
  // Without a fill only the stroke paints. Its 4 pixels are centred on the edge at x = 10,
  // covering 8 to 12, and the middle stays white.
  outline.fill.reset();
  outline.stroke = Color::rgb(0xFF0000);
  outline.strokeWidth = 4;

  // The points are in the item's own coordinates and are shifted by 300,200 when read. They sit
  // close to the outline: for the circle of radius 40, (50,85) is 35 from the centre and (85,85)
  // about 49.5.
  struct Case {
    const char* name;
    ShapeItem item;
    Point inside, outside;
  } cases[] = {
      {"ellipse", ShapeItem::ellipse(0, 0, 100, 60, Color::rgb(0xFF0000)), {50, 30}, {3, 3}},
      {"circle", ShapeItem::circle(50, 50, 40, Color::rgb(0xFF0000)), {50, 85}, {85, 85}},
      {"rounded corner", rounded, {50, 2}, {2, 2}},
      {"even-odd hole", tri, {10, 50}, {50, 50}},
      {"quadratic curve", curve, {50, 60}, {10, 40}},
      {"stroke only", outline, {10, 50}, {50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = whiteStage();
    stage->put(shape(c.item, 300, 200));
    Renderer r;
    r.render(*stage);
    EXPECT_TRUE(pixelIs(r, 300 + int(c.inside.x), 200 + int(c.inside.y), kRed));
    EXPECT_TRUE(pixelIs(r, 300 + int(c.outside.x), 200 + int(c.outside.y), kWhite));
  }
}

TEST(Renderer, AlphaMultipliesDownTheTreeAndHiddenNodesAreSkipped) {
  auto stage = whiteStage();
  auto outer = std::make_shared<Group>();
  outer->setAlpha(0.5);
  auto half = shape(ShapeItem::rect(0, 0, 50, 50, Color::rgb(0xFF0000)), 0, 0);
  // A quarter of the red leaves three quarters of the white in green and blue: 255 * 0.75 is about
  // 191.
  half->setAlpha(0.5);  // 0.25 in all
  outer->put(half);
  outer->put(shape(ShapeItem::rect(0, 0, 50, 50, Color::rgb(0xFF0000, 0.0)), 100, 0));  // invisible hot spot
  auto hiddenParent = std::make_shared<Group>();
  hiddenParent->setShown(false);
  hiddenParent->put(shape(ShapeItem::rect(0, 0, 50, 50, Color::rgb(0xFF0000)), 200, 0));
  outer->put(hiddenParent);
  auto hidden = shape(ShapeItem::rect(0, 0, 50, 50, Color::rgb(0xFF0000)), 300, 0);
  hidden->setShown(false);
  outer->put(hidden);
  outer->setPos(100, 100);
  stage->put(outer);
  Renderer r;
  r.render(*stage);
  // A quarter of red over white.
  EXPECT_TRUE(pixelIs(r, 125, 125, Rgba8{255, 191, 191, 255}));
  // These read 25 pixels into the transparent square, the one under a hidden parent and the hidden
  // one. With the outer group at 100, the first is at 100 + 100 + 25 = 225.
  EXPECT_TRUE(pixelIs(r, 225, 125, kWhite));
  EXPECT_TRUE(pixelIs(r, 325, 125, kWhite));
  EXPECT_TRUE(pixelIs(r, 425, 125, kWhite));
}

TEST(Renderer, GroupCanvasPaintsBelowChildrenAndTransformsApply) {
  auto stage = whiteStage();
  auto g = std::make_shared<Group>();
  g->canvas().push_back(ShapeItem::rect(0, 0, 100, 100, Color::rgb(0x0000FF)));
  // Lies over the same corner as the canvas square, so the red at (450,450) shows that children
  // paint after the canvas. Doubled by the scale, it covers 400 to 499.
  g->put(shape(ShapeItem::rect(0, 0, 50, 50, Color::rgb(0xFF0000))));
  g->setPos(400, 400);
  g->setScale(2, 2);  // the group covers 400..600 both ways
  stage->put(g);
  Renderer r;
  r.render(*stage);
  EXPECT_TRUE(pixelIs(r, 450, 450, kRed));
  EXPECT_TRUE(pixelIs(r, 550, 550, kBlue));
  EXPECT_TRUE(pixelIs(r, 599, 599, kBlue));
  EXPECT_TRUE(pixelIs(r, 601, 601, kWhite));
}

TEST(Renderer, ImagesArePremultipliedAndPlacedByTheirTransform) {
  auto img = std::make_shared<Image>();
  img->width = 2;
  img->height = 1;
  // Smoothing would blend the two source pixels when they are enlarged tenfold; without it each
  // becomes a flat 10 by 10 block.
  img->smooth = false;
  // The colours are given unmultiplied. The second pixel at alpha 128 over white must give 255 in
  // red and 255 * (1 - 128/255) = 127 in the others; skipping the multiplication would come out
  // too bright.
  img->rgba = {0, 0, 255, 255,   // opaque blue
               255, 0, 0, 128};  // half-transparent red
  auto stage = whiteStage();
  auto node = std::make_shared<ImageNode>(img);
  node->setPos(10, 20);
  // The first source pixel covers x 10 to 19 and the second 20 to 29, both at y 20 to 29, so 31 is
  // past the picture either way.
  node->setScale(10, 10);
  stage->put(node);
  Renderer r;
  r.render(*stage);
  EXPECT_TRUE(pixelIs(r, 15, 25, kBlue));
  EXPECT_TRUE(pixelIs(r, 25, 25, Rgba8{255, 127, 127, 255}, 3));
  EXPECT_TRUE(pixelIs(r, 31, 25, kWhite));
  EXPECT_TRUE(pixelIs(r, 15, 31, kWhite));
}

// Room-sized pictures shown one after another pass the budget for kept
// conversions; each one still paints right when it comes back.
TEST(Renderer, PicturesPastTheImageBudgetPaintWhenTheyComeBack) {
  auto stage = whiteStage();
  std::vector<std::shared_ptr<ImageNode>> rooms;
  // Each picture holds 1600 * 900 * 4 = 5.76 million bytes, about 46 million for the eight.
  for (int i = 0; i < 8; ++i) {
    auto img = std::make_shared<Image>();
    img->width = 1600;
    img->height = 900;
    // Filling with 255 also makes the alpha opaque; the loop below then changes only the blue byte
    // of each pixel.
    img->rgba.assign(std::size_t(1600) * 900 * 4, 255);
    for (std::size_t p = 0; p < img->rgba.size(); p += 4) img->rgba[p + 2] = uint8_t(i * 30);  // blue tells rooms apart
    rooms.push_back(std::make_shared<ImageNode>(img));
  }
  Renderer r;
  // The first pass brings in all eight pictures; the second returns to each after seven others
  // have been shown.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 8; ++i) {
      // Empties the stage so that one room is on it at a time and an earlier one cannot cover for
      // a failed paint.
      stage->takeAll();
      stage->put(rooms[std::size_t(i)]);
      r.render(*stage);
      ASSERT_TRUE(pixelIs(r, 800, 450, Rgba8{255, 255, uint8_t(i * 30), 255})) << "room " << i << ", pass " << pass;
    }
}

TEST(Renderer, VectorArtLooksTheSameWhereverAndHoweverOftenItIsPainted) {
  auto stage = whiteStage();
  // The same circle at two whole-pixel offsets and at a fractional one.
  auto a = shape(ShapeItem::circle(0, 0, 20, Color::rgb(0x0000FF)), 100, 100);
  auto b = shape(ShapeItem::circle(0, 0, 20, Color::rgb(0x0000FF)), 300, 100);
  auto c = shape(ShapeItem::circle(0, 0, 20, Color::rgb(0x0000FF)), 500.5, 100.25);
  // A thin wedge whose miter join reaches far beyond the path's points.
  ShapeItem wedge;
  wedge.kind = ShapeItem::Path;
  // Half the stroke width, 5, divided by the sine of half the wedge's angle, about 0.148, puts the
  // miter's tip some 34 pixels past the point at x = 100. On the stage that is near x = 234, so a
  // layer sized from the path's points alone would cut off pixel 225.
  wedge.path = {{PathOp::Move, 0, 0}, {PathOp::Line, 100, 15}, {PathOp::Line, 0, 30}};
  wedge.stroke = Color::rgb(0xFF0000);
  wedge.strokeWidth = 10;
  auto w = shape(wedge, 100, 300);
  auto turned = shape(ShapeItem::rect(0, 0, 100, 10, Color::rgb(0x0000FF)), 800.5, 300);
  // With y pointing down, the quarter turn swings the bar to the left of its origin and downwards:
  // it covers about x 790 to 800 and y 300 to 400. The white check at (850,305) lies where the
  // unturned bar would be.
  turned->setRotation(90);
  for (const auto& n : {a, b, c, w, turned}) stage->put(n);
  Renderer r;
  r.render(*stage);
  for (int x : {100, 300, 500}) EXPECT_TRUE(pixelIs(r, x, 100, kBlue)) << x;
  EXPECT_TRUE(pixelIs(r, 100, 125, kWhite));
  EXPECT_TRUE(pixelIs(r, 225, 315, kRed));      // the miter's tip
  EXPECT_TRUE(pixelIs(r, 795, 350, kBlue));     // turned a quarter round
  EXPECT_TRUE(pixelIs(r, 850, 305, kWhite));
  // New content at a position painted before is not served from the old.
  b->items()[0].fill = Color::rgb(0xFF0000);
  // The fill was changed directly in the item list, so the node has to be told that its content is
  // new.
  b->invalidate();
  r.render(*stage);
  EXPECT_TRUE(pixelIs(r, 300, 100, kRed));
  EXPECT_TRUE(pixelIs(r, 100, 100, kBlue));
  // A fresh renderer has nothing kept from earlier paints, so its picture serves as the reference
  // for the one that reused its work.
  Renderer full;
  full.paintAll(*stage);
  EXPECT_EQ(differingPixels(r, full), 0);
}

// A scene that appears all at once has its layers made side by side on the
// worker threads; it must paint exactly as the same scene built up one
// piece per paint, whose layers are each made where they are painted.
TEST(Renderer, ASceneEnteredAtOncePaintsAsOneBuiltUpPieceByPiece) {
  auto whole = whiteStage(), pieces = whiteStage();
  Renderer atOnce, oneByOne;
  // Gets the full first paint over while the stage is empty, so each later call adds just one
  // ring.
  oneByOne.render(*pieces);
  for (int i = 0; i < 16; ++i) {
    // Size and colour change with i, so no two rings have the same art to share.
    ShapeItem ring = ShapeItem::ellipse(0, 0, 90 + 7 * i, 70 + 5 * i, Color::rgb(0x103050 + 0x0b0700 * i, 0.8));
    ring.stroke = Color::rgb(0x202020);
    ring.strokeWidth = 3;
    // Two rows of eight at fractional positions: i = 9 gives x = 40 + 190.25 = 230.25 and y =
    // 420.5.
    double x = 40 + 190.25 * (i % 8), y = 120.5 + 300 * (i / 8);
    whole->put(shape(ring, x, y));
    pieces->put(shape(ring, x, y));
    oneByOne.render(*pieces);
  }
  atOnce.render(*whole);
  EXPECT_EQ(differingPixels(atOnce, oneByOne), 0);
  // Two blank pictures would also be equal, so the centre of the first ring is checked for paint.
  EXPECT_FALSE(pixelIs(atOnce, 85, 155, kWhite));  // the first ring is there
}

// A resolver over a fixed table of symbols.
struct TableResolver : SymbolResolver {
  std::map<std::string, std::shared_ptr<const SymbolDesc>> table;
  std::shared_ptr<const SymbolDesc> find(const std::string& id) const override {
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
  }
  void add(SymbolDesc d) {
    // The id is copied first because the next line moves the whole description away, its id
    // included.
    std::string id = d.id;
    table[id] = std::make_shared<SymbolDesc>(std::move(d));
  }
};

SymbolDesc shapeSymbol(std::string id, ShapeItem item) {
  SymbolDesc d;
  d.kind = SymbolDesc::Kind::Shape;
  d.id = std::move(id);
  d.shapes.push_back(std::move(item));
  return d;
}

// Builds a placement with a single key for its position. A maskUntil of 0 leaves it ordinary; a
// depth makes it a mask for the depths above its own up to and including that one, so depth 1 with
// maskUntil 2 clips depth 2 but not 3.
PlacementDesc place(std::string sym, int depth, double x, double y, int maskUntil = 0) {
  PlacementDesc p;
  p.symbol = std::move(sym);
  p.depth = depth;
  p.keys.push_back(KeyframeDesc{1, x, y});
  p.maskUntil = maskUntil;
  return p;
}

TEST(Renderer, MaskClipsTheDepthsItCoversAndIsNotPainted) {
  auto res = std::make_shared<TableResolver>();
  res->add(shapeSymbol("window", ShapeItem::rect(0, 0, 100, 100, Color::rgb(0x0000FF))));
  res->add(shapeSymbol("big", ShapeItem::rect(0, 0, 300, 300, Color::rgb(0xFF0000))));
  SymbolDesc root;
  root.id = "root";
  // The window spans 50 to 150 and the first big square 0 to 300, so red may show only where they
  // overlap. The window is blue, so (100,100) would give it away if it were painted.
  root.timeline.placements = {place("window", 1, 50, 50, 2), place("big", 2, 0, 0), place("big", 3, 400, 0)};
  res->add(root);
  auto stage = whiteStage();
  ASSERT_TRUE(buildInstance(res, "root", stage.get()));
  Renderer r;
  r.render(*stage);
  EXPECT_TRUE(pixelIs(r, 100, 100, kRed));    // inside the window
  EXPECT_TRUE(pixelIs(r, 20, 20, kWhite));    // masked away
  EXPECT_TRUE(pixelIs(r, 200, 200, kWhite));  // masked away
  EXPECT_TRUE(pixelIs(r, 500, 200, kRed));    // depth 3 is not under the mask
}

TEST(Renderer, OuterGlowTintsAroundTheArtAndDarkensNothingBeyondItsRadius) {
  auto stage = whiteStage();
  // White art on a white stage leaves the black glow as the only thing that can darken a pixel.
  auto box = shape(ShapeItem::rect(0, 0, 100, 100, Color::rgb(0xFFFFFF)), 500, 300);
  GlowSpec glow;
  glow.rgb = 0x000000;
  glow.blurX = glow.blurY = 10;
  glow.strength = 2;
  box->setEffects({glow});
  stage->put(box);
  Renderer r;
  r.render(*stage);
  EXPECT_TRUE(pixelIs(r, 550, 350, kWhite));          // the art itself, over its glow
  EXPECT_LT(r.pixel(498, 350).r, 200);                // just outside: darkened
  EXPECT_LT(r.pixel(550, 401).g, 200);
  // The box ends at pixels 500 and 599, so d = 7 reads 493 and 606, just past the reach of the
  // glow. Tolerance 0 catches even a faint tint there.
  for (int d = 7; d < 20; ++d) {                      // blur 10, one pass: radius 5
    EXPECT_TRUE(pixelIs(r, 500 - d, 350, kWhite, 0)) << d;
    EXPECT_TRUE(pixelIs(r, 599 + d, 350, kWhite, 0)) << d;
    EXPECT_TRUE(pixelIs(r, 550, 399 + d, kWhite, 0)) << d;
  }
}

TEST(Renderer, InnerGlowStaysInsideTheArt) {
  auto stage = whiteStage();
  auto box = shape(ShapeItem::rect(0, 0, 100, 100, Color::rgb(0x0000FF)), 500, 300);
  GlowSpec glow;
  glow.rgb = 0xFF0000;
  glow.inner = true;
  glow.blurX = glow.blurY = 10;
  box->setEffects({glow});
  stage->put(box);
  Renderer r;
  r.render(*stage);
  // The blue art has no red of its own, so red at the edge must come from the glow.
  EXPECT_GT(r.pixel(501, 350).r, 100);               // the inner edge is tinted
  EXPECT_TRUE(pixelIs(r, 550, 350, kBlue));          // the middle is not
  EXPECT_TRUE(pixelIs(r, 498, 350, kWhite, 0));      // nothing outside
  // No invalidate() is called: dropping the effects must itself lead to a repaint without the
  // glow.
  box->clearEffects();
  r.render(*stage);
  EXPECT_TRUE(pixelIs(r, 501, 350, kBlue));
}

// A scene with overlapping art, a text box and a glow, for comparing
// region repaints with full paints.
struct Scene {
  std::shared_ptr<StageRoot> stage = whiteStage();
  std::shared_ptr<ShapeNode> a, b, dot;
  std::shared_ptr<TextBox> text;
  Scene() {
    a = shape(ShapeItem::rect(0, 0, 200, 200, Color::rgb(0xFF0000)), 100, 100);
    b = shape(ShapeItem::rect(0, 0, 200, 200, Color::rgb(0x00FF00, 0.7)), 200, 200);
    dot = shape(ShapeItem::circle(0, 0, 10, Color::rgb(0x0000FF)), 800, 600);
    text = std::make_shared<TextBox>();
    text->setBoxSize(200, 40);
    text->setText("42");
    text->setPos(1000, 100);
    stage->put(a);
    stage->put(b);
    stage->put(dot);
    stage->put(text);
    GlowSpec g;
    a->setEffects({g});
  }
};

TEST(Renderer, RenderOnDemandRepaintsOnlyWhatChanged) {
  Scene s;
  Renderer r;
  ASSERT_EQ(r.render(*s.stage).size(), 1u);  // the first paint is a full one
  EXPECT_FALSE(s.stage->needsPaint());
  EXPECT_TRUE(r.render(*s.stage).empty());   // nothing asked for a paint

  struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    // The limits leave some slack around the art. Moving the dot must repaint its old and its new
    // place: together they span about 40 by 30 pixels, well under 60 * 60.
    int maxArea;  // pixels repainted at most
  } changes[] = {
      {"move a small node", [](Scene& sc) { sc.dot->setPos(820, 610); }, 60 * 60},
      {"text changes", [](Scene& sc) { sc.text->setText("43"); }, 210 * 50},
      {"hide", [](Scene& sc) { sc.dot->setShown(false); }, 30 * 30},
      {"show", [](Scene& sc) { sc.dot->setShown(true); }, 30 * 30},
      {"reorder overlapping", [](Scene& sc) { sc.stage->moveChild(*sc.b, 0); }, 1600 * 900 / 2},
      {"glow changes", [](Scene& sc) { GlowSpec g; g.rgb = 0x0000FF; sc.a->setEffects({g}); }, 260 * 260},
      {"remove", [](Scene& sc) { sc.stage->take(*sc.b); }, 230 * 230},
      {"invalidated but unchanged", [](Scene& sc) { sc.dot->invalidate(); }, 0},
  };
  // The changes pile up on one scene, so their order matters: "show" needs the "hide" before it,
  // and "remove" comes last among the changes to the second square.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply(s);
    ASSERT_TRUE(s.stage->needsPaint());
    int area = 0;
    // Rectangles that overlap are counted twice, which can only make this limit stricter.
    for (const auto& p : r.render(*s.stage)) area += p.w * p.h;
    EXPECT_LE(area, c.maxArea);
    Renderer full;
    full.paintAll(*s.stage);
    // The area limit alone would accept repainting too little; comparing with a full paint catches
    // stale pixels.
    EXPECT_EQ(differingPixels(r, full), 0);
  }
}

TEST(Renderer, SavePngWritesTheStageAtDesignSize) {
  Scene s;
  std::string path = ::testing::TempDir() + "/render_shot.png";
  auto saved = savePng(*s.stage, path);
  ASSERT_TRUE(saved.ok()) << saved.error().reason;
  EXPECT_TRUE(s.stage->needsPaint());  // a screenshot is not the window's paint
  std::ifstream in(path, std::ios::binary);
  // A PNG opens with an 8-byte signature, then a 4-byte length and a 4-byte type, so the width
  // starts at byte 16 and the height at 20.
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_EQ(in.gcount(), 24);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  // PNG stores numbers with the high byte first: 0, 0, 6, 64 reads as 6 * 256 + 64 = 1600.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 1600);
  EXPECT_EQ(be32(20), 900);
  std::remove(path.c_str());

  auto bad = savePng(*s.stage, "/nonexistent-dir/x.png");
  ASSERT_FALSE(bad.ok());
  // A failed write must name the path in its reason.
  EXPECT_NE(bad.error().reason.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace rt
