// Which node a point resolves to: flags, locks, visibility and geometry.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "InputFixture.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Input.h"

using namespace rt;
using namespace rt::testing;

namespace {

// One row: build fills an empty stage, at is a point in stage coordinates, and expected is the
// name of the node it must resolve to, in nameOf() form. what is printed when the row fails.
struct HitCase {
  const char* what;
  std::function<void(StageRoot&)> build;
  Point at;
  const char* expected;
};

// A hot spot at (100,100)-(200,200) on a scene, the usual backdrop.
void scene(StageRoot& s) {
  // The floor and hotArt are plain shapes, so a hit on them is reported as the group around them,
  // "scene" or "hot".
  auto sceneG = group(s, "scene");
  box(*sceneG, "floor", 0, 0, 1600, 900);
  auto hot = group(*sceneG, "hot");
  box(*hot, "hotArt", 100, 100, 100, 100);
}

// Symbols by id, for scenes built from a timeline.
struct TableResolver : SymbolResolver {
  std::map<std::string, std::shared_ptr<const SymbolDesc>> table;
  std::shared_ptr<const SymbolDesc> find(const std::string& id) const override {
    // An unknown id gives null. Descriptions are shared and const, so several placements can use
    // one entry.
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
  }
  // A clip holding one shape item on its canvas.
  void clipOf(std::string id, ShapeItem item) {
    SymbolDesc d;
    // The id is copied here because it is needed again below as the table key.
    d.id = id;
    d.shapes.push_back(std::move(item));
    table[id] = std::make_shared<SymbolDesc>(std::move(d));
  }
};

// maskUntil turns the placement into a mask for the depths above its own, up to and including that
// value: the window at depth 1 with maskUntil 2 clips depth 2 but not 3. The default 0 means no
// mask.
PlacementDesc place(std::string sym, std::string name, int depth, double x, double y, int maskUntil = 0) {
  PlacementDesc p;
  p.symbol = std::move(sym);
  p.name = std::move(name);
  p.depth = depth;
  p.keys.push_back(KeyframeDesc{1, x, y});
  p.maskUntil = maskUntil;
  return p;
}

// A floor under a room clip whose mask `window` (a clip that would take the
// pointer itself) covers (50,50)-(150,150) and clips depth 2, the hot spot
// at (100,100)-(300,300); depth 3, `free` at (250,250)-(300,300), lies
// outside the mask's range.
void maskedRoom(StageRoot& s, ShapeItem windowShape) {
  // The floor is a pad and thus a target itself, so the answer "floor" shows that a point fell
  // through everything in the room.
  pad(s, "floor", 0, 0, 1600, 900);
  auto res = std::make_shared<TableResolver>();
  res->clipOf("window", std::move(windowShape));
  res->clipOf("spot", ShapeItem::rect(0, 0, 200, 200, Color::rgb(0x336699)));
  res->clipOf("small", ShapeItem::rect(0, 0, 50, 50, Color::rgb(0x336699)));
  SymbolDesc room;
  room.id = "room";
  // The first argument is the symbol id and the second the instance name. Hit results use the
  // instance name, so the symbol "spot" is reported as "hot".
  room.timeline.placements = {place("window", "window", 1, 50, 50, 2), place("spot", "hot", 2, 100, 100),
                              place("small", "free", 3, 250, 250)};
  res->table["room"] = std::make_shared<SymbolDesc>(std::move(room));
  buildInstance(res, "room", &s);
}
// The square covers (50,50)-(150,150). Of the points used below, (120,120) lies in both it and the
// hot spot, (200,200) only in the hot spot and (70,70) only in the mask, so the last two end on
// the floor.
void squareMask(StageRoot& s) { maskedRoom(s, ShapeItem::rect(0, 0, 100, 100, Color::rgb(0xffffff))); }
// Round, and with a fill nobody sees: a mask's geometry counts whatever its colour.
void roundMask(StageRoot& s) { maskedRoom(s, ShapeItem::circle(50, 50, 50, Color::rgb(0xffffff, 0.0))); }

// Where a row begins with scene(), what it adds lies in front, and the answer "hot" means the
// point passed through it. In the round rows the mask is a circle of radius 50 around (100,100):
// (145,145) is about 64 away and misses although it is inside the box, while (140,110) is about 41
// away and hits.
const HitCase kCases[] = {
    {"nothing drawn there: the stage", [](StageRoot& s) { box(s, "far", 0, 0, 10, 10); }, {500, 500}, "<stage>"},
    {"a shape counts for its interactive parent", scene, {150, 150}, "hot"},
    {"front to back: the top sibling wins",
     [](StageRoot& s) {
       // Later children lie in front, so "top", added after the scene, wins over "hot" at a point
       // both cover.
       scene(s);
       box(*group(s, "top"), "topArt", 140, 140, 20, 20);
     },
     {150, 150}, "top"},
    {"inside the box but outside the circle misses",
     [](StageRoot& s) {
       scene(s);
       auto c = group(s, "disc");
       // (105,105) is 45 from the centre on each axis, about 64 in all, beyond the radius of 50
       // but still inside the circle's box.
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
       // The group is hidden before its shape is added, and the shape itself is shown, so the
       // hidden state of the parent is what counts.
       group(s, "cover")->setShown(false);
       box(*s.childAs<Group>("cover"), "coverArt", 0, 0, 400, 400);
     },
     {150, 150}, "hot"},
    {"a mark with both flags off lets the hot spot take it",
     [](StageRoot& s) {
       scene(s);
       // The mark has a filled canvas and a child shape, both over the point, and neither may stop
       // it.
       auto mark = pad(s, "mark", 120, 120, 60, 60);
       box(*mark, "markArt", 0, 0, 60, 60);
       mark->setTakesPointer(false);
       mark->setChildrenTakePointer(false);
     },
     {150, 150}, "hot"},
    {"a slot whose children take no input is the target for its parts",
     [](StageRoot& s) {
       auto slot = group(s, "slot", 100, 100);
       // The point is over both inner and its icon, yet the hit climbs past inner. The slot draws
       // nothing itself, so its parts alone give it its area.
       auto inner = pad(*slot, "inner", 0, 0, 50, 50);
       box(*inner, "icon", 10, 10, 20, 20);
       slot->setChildrenTakePointer(false);
     },
     {120, 120}, "slot"},
    {"a group that does not take the pointer is transparent for its shapes",
     [](StageRoot& s) {
       scene(s);
       auto g = group(s, "deaf");
       box(*g, "deafArt", 100, 100, 100, 100);
       // The hit is not passed on to the group's parent, which would give the stage; the search
       // goes on with what lies beneath.
       g->setTakesPointer(false);
     },
     {150, 150}, "hot"},
    {"a text box takes the pointer itself",
     [](StageRoot& s) {
       auto counter = pad(s, "counter", 100, 100, 100, 40);
       // The box covers (110,105)-(190,135), in front of the counter's own canvas, so both are hit
       // and the box wins.
       text(*counter, "txt", 10, 5, 80, 30);
     },
     {150, 120}, "txt"},
    {"a text box that ignores the pointer counts for its parent",
     [](StageRoot& s) {
       // This counter has no canvas, so the hit can come only from the text box, which here
       // behaves like a plain shape.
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
       // The button is still found and then given to doc. The lock does not open the way to "hot"
       // beneath it, which the same point also covers.
       art->setInputLocked(true);
     },
     {150, 150}, "doc"},
    {"the outermost lock decides, whatever the inner flags",
     [](StageRoot& s) {
       auto doc = group(s, "doc");
       auto outer = group(*doc, "outer");
       auto inner = group(*outer, "inner");
       pad(*inner, "button", 100, 100, 100, 100);
       // Only the outermost lock sets the target, which is its parent doc. The inner lock would
       // give "outer", and the inner flag must not let the point through either.
       outer->setInputLocked(true);
       inner->setInputLocked(true);
       inner->setTakesPointer(false);
     },
     {150, 150}, "doc"},
    {"a lock does not reach beyond its own content",
     [](StageRoot& s) {
       scene(s);
       auto art = group(s, "art");
       // The only content under the lock is far from the point, so there is nothing to absorb.
       pad(*art, "elsewhere", 500, 500, 50, 50);
       art->setInputLocked(true);
     },
     {150, 150}, "hot"},
    {"a whole-design-area group covers what lies beneath",
     [](StageRoot& s) {
       scene(s);
       auto host = group(s, "host");
       // The flag makes the host a target at points where it draws nothing; its only content
       // starts at (700,700).
       host->setHitsWholeDesignArea(true);
       pad(*host, "levelButton", 700, 700, 50, 50);
     },
     {150, 150}, "host"},
    {"a whole-design-area group still lets its own content take the hit",
     [](StageRoot& s) {
       auto host = group(s, "host");
       host->setHitsWholeDesignArea(true);
       // The button lies under the point this time, and real content goes before the host's area.
       pad(*host, "levelButton", 100, 100, 50, 50);
     },
     {120, 120}, "levelButton"},
    {"transforms map the point into each node",
     [](StageRoot& s) {
       auto g = group(s, "scaled", 100, 100);
       // The point maps to (135 - 100) / 2 = 17.5 on both axes, inside inner's 10 to 20. Without
       // the scale it would be 35 and miss.
       g->setScale(2, 2);
       pad(*g, "inner", 10, 10, 10, 10);
     },
     {135, 135}, "inner"},
    {"a masked hot spot is hit inside its mask", squareMask, {120, 120}, "hot"},
    {"a masked hot spot is missed where its mask clips it away", squareMask, {200, 200}, "floor"},
    {"a mask is never the target", squareMask, {70, 70}, "floor"},
    {"a depth beyond the mask's range is not clipped", squareMask, {270, 270}, "free"},
    {"a round mask clips to its outline, not to its box", roundMask, {145, 145}, "floor"},
    {"a round mask lets the point through inside its outline", roundMask, {140, 110}, "hot"},
};

TEST(InputHit, ResolvesTargetsByFlagsLocksAndGeometry) {
  for (const auto& c : kCases) {
    // A new stage for every row keeps nodes and flags of one case out of the next.
    auto stage = std::make_shared<StageRoot>();
    c.build(*stage);
    EXPECT_EQ(nameOf(hitTarget(*stage, c.at)), c.expected) << c.what;
  }
}

TEST(InputHit, LockIsPlainOnOffAndIndependentPerNode) {
  auto stage = std::make_shared<StageRoot>();
  auto shell = group(*stage, "shell");
  auto level = group(*shell, "level");
  pad(*level, "button", 0, 0, 100, 100);
  for (int i = 0; i < 3; ++i) shell->setInputLocked(true);
  level->setInputLocked(true);
  // Both groups are locked here; the outer one, shell, decides, and its parent is the stage.
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "<stage>");
  shell->setInputLocked(false);  // one unlock undoes any number of locks
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "shell");  // the level's own lock stands
  level->setInputLocked(false);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "button");
}

}  // namespace

namespace {

TEST(InputHit, LaterChangesToTheTreeAreSeen) {
  auto stage = std::make_shared<StageRoot>();
  auto a = pad(*stage, "a", 0, 0, 100, 100);
  auto b = pad(*stage, "b", 500, 0, 100, 100);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "a");
  // b was added after a and is therefore in front once they overlap. Asking for the target between
  // the changes would expose a result kept from an earlier query.
  b->setX(0);  // now on top of a
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "b");
  b->setShown(false);
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "a");
  stage->take(*a);
  // a is gone and b is still hidden, so nothing is left under the point but the stage.
  EXPECT_EQ(nameOf(hitTarget(*stage, {50, 50})), "<stage>");
  auto host = group(*stage, "host");
  // The host has no children and no canvas, so the flag alone is enough to make it the target.
  host->setHitsWholeDesignArea(true);
  EXPECT_EQ(nameOf(hitTarget(*stage, {1500, 800})), "host");
}

}  // namespace
