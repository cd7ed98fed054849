// Which node a point resolves to: flags, locks, visibility and geometry.
#include <gtest/gtest.h>

#include <functional>

#include "input_fixture.h"
#include "runtime/display/Input.h"

using namespace rt;
using namespace rt::testing;

namespace {

// Builds small display trees in memory and checks which node hitTarget picks for a point. Each
// table row pairs a builder with a point and the expected node name, and the table test gives
// every row a fresh StageRoot, so rows share nothing. The other two tests keep one stage and
// change locks, positions and visibility between queries, so their steps depend on what came
// before.
struct HitCase {
  const char* what;
  std::function<void(StageRoot&)> build;
  Point at;
  const char* expected;
};

// A hot spot at (100,100)-(200,200) on a scene, the usual backdrop.
void scene(StageRoot& s) {
  // The floor and the hot spot both cover (150,150). The hot group is added after the floor, so it
  // lies in front and takes the point.
  auto sceneG = group(s, "scene");
  box(*sceneG, "floor", 0, 0, 1600, 900);
  auto hot = group(*sceneG, "hot");
  box(*hot, "hotArt", 100, 100, 100, 100);
}

// Later siblings lie in front, so rows that need a backdrop call scene first and add the node
// under test on top. An expected "hot" then means that the added node let the point through.
const HitCase kCases[] = {
    {"nothing drawn there: the stage", [](StageRoot& s) { box(s, "far", 0, 0, 10, 10); }, {500, 500}, "<stage>"},
    {"a shape counts for its interactive parent", scene, {150, 150}, "hot"},
    {"front to back: the top sibling wins",
     [](StageRoot& s) {
       scene(s);
       box(*group(s, "top"), "topArt", 140, 140, 20, 20);
     },
     {150, 150}, "top"},
    {"inside the box but outside the circle misses",
     [](StageRoot& s) {
       scene(s);
       auto c = group(s, "disc");
       // The point (105,105) lies in the circle's bounding box, 100 to 200 on both axes, but is 45
       // off the centre each way. That is a distance of about 64 against a radius of 50, so only a
       // test of the real outline misses.
       c->canvas().push_back(ShapeItem::circle(150, 150, 50, Color::rgb(0xffffff)));
     },
     {105, 105}, "hot"},
    {"a fully transparent fill still hits",
     [](StageRoot& s) {
       scene(s);
       box(*group(s, "invisible"), "ghost", 140, 140, 20, 20, 0.0);
     },
     {150, 150}, "invisible"},
    {"a hidden node never hits",
     [](StageRoot& s) {
       scene(s);
       group(s, "cover")->setShown(false);
       // The art covers the point and sits in front of the hot spot, so it would win if the hidden
       // parent did not take its whole content out of the search.
       box(*s.childAs<Group>("cover"), "coverArt", 0, 0, 400, 400);
     },
     {150, 150}, "hot"},
    {"a mark with both flags off lets the hot spot take it",
     [](StageRoot& s) {
       scene(s);
       auto mark = pad(s, "mark", 120, 120, 60, 60);
       box(*mark, "markArt", 0, 0, 60, 60);
       // Both flags matter. With only the children's flag off, the mark itself would be the
       // target, as in the slot row below.
       mark->setTakesPointer(false);
       mark->setChildrenTakePointer(false);
     },
     {150, 150}, "hot"},
    {"a slot whose children take no input is the target for its parts",
     [](StageRoot& s) {
       auto slot = group(s, "slot", 100, 100);
       auto inner = pad(*slot, "inner", 0, 0, 50, 50);
       // In the slot's own coordinates the point is (20,20), inside the icon's 10 to 30. The hit
       // is found on the icon's geometry but credited to the slot, past the inner pad.
       box(*inner, "icon", 10, 10, 20, 20);
       slot->setChildrenTakePointer(false);
     },
     {120, 120}, "slot"},
    {"a group that does not take the pointer is transparent for its shapes",
     [](StageRoot& s) {
       scene(s);
       auto g = group(s, "deaf");
       box(*g, "deafArt", 100, 100, 100, 100);
       g->setTakesPointer(false);
     },
     {150, 150}, "hot"},
    {"a text box takes the pointer itself",
     [](StageRoot& s) {
       auto counter = pad(s, "counter", 100, 100, 100, 40);
       // On the stage the text spans (110,105) to (190,135), so the point is inside both the text
       // and its pad, and the text wins.
       text(*counter, "txt", 10, 5, 80, 30);
     },
     {150, 120}, "txt"},
    {"a text box that ignores the pointer counts for its parent",
     [](StageRoot& s) {
       auto counter = group(s, "counter", 100, 100);
       text(*counter, "txt", 10, 5, 80, 30)->setTakesPointer(false);
     },
     {150, 120}, "counter"},
    {"a locked group absorbs: its nearest unlocked ancestor is the target",
     [](StageRoot& s) {
       scene(s);
       auto doc = group(s, "doc");
       auto art = group(*doc, "art");
       auto button = pad(*art, "button", 100, 100, 100, 100);
       // The lock absorbs the hit instead of letting it through: the answer is "doc", not the
       // "hot" that lies beneath.
       art->setInputLocked(true);
     },
     {150, 150}, "doc"},
    {"the outermost lock decides, whatever the inner flags",
     [](StageRoot& s) {
       auto doc = group(s, "doc");
       auto outer = group(*doc, "outer");
       auto inner = group(*outer, "inner");
       pad(*inner, "button", 100, 100, 100, 100);
       // The inner lock alone would give "outer". Locking outer as well moves the target up to
       // "doc".
       outer->setInputLocked(true);
       inner->setInputLocked(true);
       inner->setTakesPointer(false);
     },
     {150, 150}, "doc"},
    {"a lock does not reach beyond its own content",
     [](StageRoot& s) {
       scene(s);
       auto art = group(s, "art");
       // The locked group's only content starts at (500,500), so the point touches nothing of it
       // and there is no hit to absorb.
       pad(*art, "elsewhere", 500, 500, 50, 50);
       art->setInputLocked(true);
     },
     {150, 150}, "hot"},
    {"a whole-design-area group covers what lies beneath",
     [](StageRoot& s) {
       scene(s);
       auto host = group(s, "host");
       host->setHitsWholeDesignArea(true);
       pad(*host, "levelButton", 700, 700, 50, 50);
     },
     {150, 150}, "host"},
    {"a whole-design-area group still lets its own content take the hit",
     [](StageRoot& s) {
       auto host = group(s, "host");
       host->setHitsWholeDesignArea(true);
       pad(*host, "levelButton", 100, 100, 50, 50);
     },
     {120, 120}, "levelButton"},
    {"transforms map the point into each node",
     [](StageRoot& s) {
       auto g = group(s, "scaled", 100, 100);
       g->setScale(2, 2);
       // The point maps to (135 - 100) / 2 = 17.5 on both axes, inside the pad's 10 to 20. Without
       // the scale it would map to 35 and miss.
       pad(*g, "inner", 10, 10, 10, 10);
     },
     {135, 135}, "inner"},
};

TEST(InputHit, ResolvesTargetsByFlagsLocksAndGeometry) {
  for (const auto& c : kCases) {
    auto stage = std::make_shared<StageRoot>();
    c.build(*stage);
    EXPECT_EQ(nameOf(hitTarget(*stage, c.at)), c.expected) << c.what;
  }
}

// Both ancestors of the button are locked, then unlocked from the outside in, so the target moves
// down one level at each step.
TEST(InputHit, LockIsPlainOnOffAndIndependentPerNode) {
  auto stage = std::make_shared<StageRoot>();
  auto shell = group(*stage, "shell");
  auto level = group(*shell, "level");
  pad(*level, "button", 0, 0, 100, 100);
  // If locks were counted, the single unlock below would leave two standing.
  for (int i = 0; i < 3; ++i) shell->setInputLocked(true);
  level->setInputLocked(true);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "<stage>");
  shell->setInputLocked(false);  // one unlock undoes any number of locks
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "shell");  // the level's own lock stands
  level->setInputLocked(false);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "button");
}

}  // namespace

namespace {

// Queries and changes alternate on one tree, so a result kept from an earlier query would show up
// as a wrong name.
TEST(InputHit, LaterChangesToTheTreeAreSeen) {
  auto stage = std::make_shared<StageRoot>();
  auto a = pad(*stage, "a", 0, 0, 100, 100);
  auto b = pad(*stage, "b", 500, 0, 100, 100);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "a");
  // Moving b does not change the order of the siblings. It wins because it was added after a and
  // now overlaps it.
  b->setX(0);  // now on top of a
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "b");
  b->setShown(false);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "a");
  stage->take(*a);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "<stage>");
  auto host = group(*stage, "host");
  host->setHitsWholeDesignArea(true);
  // The host holds no content, so only its whole-area flag can make it the target here.
  EXPECT_EQ(nameOf(hitTarget(*stage, {1500, 800})), "host");
}

}  // namespace
