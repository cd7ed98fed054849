// Library lookups along the chain, class binding by linkage name, spawn.

#include <gtest/gtest.h>

#include "MovieTestUtil.h"
#include "runtime/movie/ClassRegistry.h"

namespace rt {
namespace {

using test::json;

// Movies are loaded from manifests written in the tests, and from the room fixture, to check how
// names are looked up and how nodes are built from them. One test chains a child library to a
// parent's; the binding tests tie a C++ class to a linkage name and look at the instances that
// buildRoot() and spawn() make. The class registry and ProbeClip's counter are shared by those
// tests, so their fixture sets them up before a test and takes the binding out afterwards.
// mustLoad() answers null when a load fails, so its callers assert the pointer before using it.
MoviePtr mustLoad(const json& m, const std::vector<std::vector<uint8_t>>& blobs = {}) {
  auto r = test::load(m, blobs);
  EXPECT_TRUE(r.ok()) << r.error().reason;
  // An ASSERT can't be used in a function that returns a value, so the check above lets the run go
  // on and a failed load has to become null here.
  return r.ok() ? r.value() : nullptr;
}

// The two sounds differ only in their last byte, so comparing bytes tells which movie a sound came
// from.
const std::vector<uint8_t> kWavA = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'a'};
const std::vector<uint8_t> kWavB = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'b'};

TEST(Library, LookupsSearchTheMovieThenItsParent) {
  auto shell = mustLoad(json::parse(R"({
    "document": "shellDoc",
    "symbols": [
      {"id": "shellDoc", "kind": "clip"},
      {"id": "ui", "kind": "clip", "linkage": "fGamePlayUI", "params": {"amount": 40}},
      {"id": "box", "kind": "shape", "linkage": "sharedName", "shapes": []}
    ],
    "sounds": [{"name": "click", "format": "wav", "blob": 0}, {"name": "uiclick", "format": "wav", "blob": 0}]})"),
                        {kWavA});
  ASSERT_TRUE(shell);
  MovieLoadOptions child;
  // The parent is given in the load options, so the chain is already in place when the load
  // returns.
  child.parent = shell->library();
  auto levelR = Movie::fromBytes(test::bytesOf(json::parse(R"({
    "document": "doc",
    "symbols": [
      {"id": "doc", "kind": "clip"},
      {"id": "tween", "kind": "clip", "linkage": "tweenMc", "frames": 3},
      {"id": "mine", "kind": "clip", "linkage": "sharedName", "params": {"amount": 7}}
    ],
    "sounds": [{"name": "click", "format": "wav", "blob": 0}]})"),
                                                 {kWavB}),
                                 child);
  ASSERT_TRUE(levelR.ok()) << levelR.error().reason;
  const Library& level = *levelR.value()->library();
  const Library& shellLib = *shell->library();

  EXPECT_EQ(level.parent(), &shellLib);
  EXPECT_EQ(level.sound("click")->bytes, kWavB);  // own first
  EXPECT_EQ(level.sound("uiclick")->bytes, kWavA);  // then the parent's
  EXPECT_EQ(level.sound("nothing"), nullptr);
  EXPECT_TRUE(level.has("fGamePlayUI"));
  // has() answers for sounds as well as for linkage names.
  EXPECT_TRUE(level.has("uiclick"));
  EXPECT_FALSE(shellLib.has("tweenMc"));  // never downwards
  EXPECT_EQ(level.symbolParam("fGamePlayUI", "amount"), Value(40));
  // Both movies use the name "sharedName", and the child's own clip with amount 7 hides the
  // parent's shape.
  EXPECT_EQ(level.symbolParam("sharedName", "amount"), Value(7));
  EXPECT_TRUE(level.symbolParam("fGamePlayUI", "missing").isUndefined());
  EXPECT_TRUE(level.symbolParam("nothing", "amount").isUndefined());

  EXPECT_TRUE(std::dynamic_pointer_cast<Clip>(level.spawn("sharedName")));  // own, not the parent's shape
  EXPECT_TRUE(std::dynamic_pointer_cast<ShapeNode>(shellLib.spawn("sharedName")));
  EXPECT_TRUE(std::dynamic_pointer_cast<Clip>(level.spawn("fGamePlayUI")));
  EXPECT_EQ(level.spawn("nothing"), nullptr);
  EXPECT_EQ(shellLib.spawn("tweenMc"), nullptr);
  // Placements never reach into the parent: find() is the movie's own.
  EXPECT_EQ(level.find("ui"), nullptr);

  // A chain may not loop.
  EXPECT_FALSE(shell->library()->setParent(levelR.value()->library()));
  // A refused call leaves the parent as it was, here none.
  EXPECT_EQ(shellLib.parent(), nullptr);
}

// A bound class that records what it saw when its construction hook ran.
class ProbeClip : public Clip {
public:
  // Static, so it counts hooks over all instances; SetUp puts it back to 0.
  static inline int hooksRun = 0;
  bool sawChild = false;
  Value amount;
  bool frameScriptRan = false;

protected:
  void onConstruct() override {
    ++hooksRun;
    // "b1" is placed inside the probe symbol itself, so it is looked up on this clip and not on
    // its parent.
    sawChild = childNamed("b1") != nullptr;
    amount = propOr("amount");
    // FrameIdx counts from 0 while frames in the manifest count from 1, so this is the first
    // frame. The script captures this and is kept by the same clip.
    setFrameScript(FrameIdx{0}, [this] { frameScriptRan = true; });
  }
};

// The binding must exist before instances are built, or the linked symbol would come out as a
// plain clip; the tests therefore load and build after SetUp.
class BindingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ProbeClip::hooksRun = 0;
    ClassRegistry::bind<ProbeClip>("ProbeClip");
  }
  // The registry outlives a single test, so the name is taken out for the tests that follow.
  void TearDown() override { ClassRegistry::remove("ProbeClip"); }

  // "p" covers both frames of the document. "NotBound" is a linkage name that no class is bound
  // to, for the test of plain clips.
  MoviePtr movie() {
    return mustLoad(json::parse(R"({
      "document": "doc",
      "symbols": [
        {"id": "doc", "kind": "clip", "frames": 2,
         "placements": [{"symbol": "probe", "name": "p", "depth": 1, "first": 1, "last": 2}]},
        {"id": "probe", "kind": "clip", "linkage": "ProbeClip", "params": {"amount": 60},
         "placements": [{"symbol": "box", "name": "b1", "depth": 1, "first": 1}]},
        {"id": "plain", "kind": "clip", "linkage": "NotBound"},
        {"id": "box", "kind": "shape", "shapes": [{"type": "rect", "w": 4, "h": 4, "fill": "#00ff00"}]}
      ]})"));
  }
};

TEST_F(BindingTest, PlacedInstancesOfALinkedSymbolAreTheBoundClass) {
  auto m = movie();
  ASSERT_TRUE(m);
  auto root = std::dynamic_pointer_cast<Clip>(m->buildRoot());
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->isMovieRoot());
  auto probe = root->childAs<ProbeClip>("p");
  ASSERT_TRUE(probe);
  // One placement over two frames gives one instance, and its hook runs once.
  EXPECT_EQ(ProbeClip::hooksRun, 1);
  EXPECT_TRUE(probe->sawChild);               // the subtree existed when the hook ran
  EXPECT_EQ(probe->amount, Value(60));        // static parameters readable by the class
  EXPECT_TRUE(probe->frameScriptRan);         // first-frame scripts ran during the build
  EXPECT_FALSE(probe->isMovieRoot());

  // Every build is a fresh tree.
  auto again = std::dynamic_pointer_cast<Clip>(m->buildRoot());
  EXPECT_NE(again->childNamed("p"), probe);
  // The counter goes on from the first build, as only SetUp resets it.
  EXPECT_EQ(ProbeClip::hooksRun, 2);
}

TEST_F(BindingTest, SpawnGivesAConstructedInstanceOffTheStage) {
  auto m = movie();
  ASSERT_TRUE(m);
  auto node = m->library()->spawn("ProbeClip");
  auto probe = std::dynamic_pointer_cast<ProbeClip>(node);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->parent(), nullptr);
  // A spawned node has no parent, yet its hook and its first-frame script have already run when
  // spawn() returns.
  EXPECT_TRUE(probe->constructed());
  EXPECT_TRUE(probe->sawChild);
  EXPECT_TRUE(probe->frameScriptRan);

  // A linkage name without a bound class makes a plain clip.
  auto plain = m->library()->spawn("NotBound");
  ASSERT_TRUE(std::dynamic_pointer_cast<Clip>(plain));
  // The cast above shows it is a Clip, and this one that it is not the bound class.
  EXPECT_FALSE(std::dynamic_pointer_cast<ProbeClip>(plain));
}

TEST(FixtureMovie, BuildsTheRoomWithItsNamedChildren) {
  auto m = Movie::fromFile(QH_ROOM_MOVIE);
  ASSERT_TRUE(m.ok()) << m.error().reason;
  auto root = std::dynamic_pointer_cast<Clip>(m.value()->buildRoot());
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->isRunning());  // the room rests on "start"
  for (const char* name : {"picture", "okbtn", "title_txt", "caption"}) EXPECT_TRUE(root->childNamed(name)) << name;
  // "zoom1" stands on frame 2 only, so it is absent while the room rests on "start".
  EXPECT_FALSE(root->childNamed("zoom1"));
  auto caption = root->childAs<Clip>("caption");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->labelHere(), "english");
  EXPECT_TRUE(caption->jump(std::string("korean"), After::Stop));
  EXPECT_EQ(root->childAs<TextBox>("title_txt")->text(), "The Study");
  EXPECT_TRUE(root->jump(std::string("main1"), After::Stop));
  // The child is there as soon as the jump returns; no frame has to be played first.
  EXPECT_TRUE(root->childNamed("zoom1"));
  EXPECT_TRUE(m.value()->library()->spawn("tweenMc"));
  EXPECT_TRUE(m.value()->library()->sound("click"));
}

}  // namespace
}  // namespace rt
