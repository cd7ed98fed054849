// Press / release / tap dispatch: order, bubbling, identity, changes made
// during dispatch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Input.h"

using namespace rt;
using namespace rt::testing;

namespace {

// The switch has no default, which lets compilers warn when a new kind is not handled; the last
// return serves values outside the enumerators.
const char* kindName(PointerKind k) {
  switch (k) {
    case PointerKind::Press: return "press";
    case PointerKind::Release: return "release";
    case PointerKind::Tap: return "tap";
    case PointerKind::Move: return "move";
  }
  return "?";
}

// The tree is stage, doc, art, then button and "other" side by side. doc and art sit at the
// origin, so the buttons' coordinates are stage coordinates: button covers (100,100)-(200,200) and
// "other" (300,100)-(400,200). Nothing listens until a test calls traceAll() or adds its own
// handlers.
struct Dispatch : ::testing::Test {
  void SetUp() override {
    Runtime::resetVirtual();
    stage = std::make_shared<StageRoot>();
    doc = group(*stage, "doc");
    art = group(*doc, "art");
    button = pad(*art, "button", 100, 100, 100, 100);
    pad(*art, "other", 300, 100, 100, 100);
  }
  // Records "<kind> <current>/<target>" on every node for every kind.
  void traceAll() {
    // The casts give the braced list one element type; without them the mix of StageRoot and Group
    // pointers would not compile.
    for (Interactive* n : {static_cast<Interactive*>(stage.get()), static_cast<Interactive*>(doc.get()),
                           static_cast<Interactive*>(art.get()), static_cast<Interactive*>(button.get())})
      for (auto k : {PointerKind::Press, PointerKind::Release, PointerKind::Tap})
        n->listen(k, namedHandler("trace", [this](PointerEvent& e) {
                    // On the way up e.current changes from node to node while e.target stays the
                    // node that was hit, so the trace shows both the path and its origin.
                    trace.push_back(std::string(kindName(e.kind)) + " " + nameOf(e.current) + "/" + nameOf(e.target));
                  }));
  }
  std::shared_ptr<StageRoot> stage;
  std::shared_ptr<Group> doc, art, button;
  std::vector<std::string> trace;
};

TEST_F(Dispatch, TapBubblesFromTargetToStageAfterRelease) {
  traceAll();
  PointerInput::press(*stage, {150, 150});
  // The release is ten units away from the press but on the same node, and that is enough for a
  // tap.
  PointerInput::release(*stage, {160, 160});
  // Each kind walks its whole path before the next begins, so the stage hears the release before
  // the button hears the tap.
  std::vector<std::string> want = {
      "press button/button",   "press art/button",   "press doc/button",   "press <stage>/button",
      "release button/button", "release art/button", "release doc/button", "release <stage>/button",
      "tap button/button",     "tap art/button",     "tap doc/button",     "tap <stage>/button"};
  EXPECT_EQ(trace, want);
}

TEST_F(Dispatch, NoTapWhenReleaseLandsElsewhereOrOutsideTheWindow) {
  traceAll();
  PointerInput::press(*stage, {150, 150});
  // "other" has no trace handler itself; its release is recorded from art upwards.
  PointerInput::release(*stage, {350, 150});  // on "other"
  PointerInput::press(*stage, {150, 150});
  PointerInput::release(*stage, {150, 2000});  // below the window
  // With start position 0, rfind can match only at the beginning, which makes this a starts-with
  // test.
  for (const auto& t : trace) EXPECT_EQ(t.rfind("tap", 0), std::string::npos) << t;
  // At y 2000 nothing is hit, so the stage is both target and current node. The release still
  // arrives there, and the pointer no longer counts as down.
  EXPECT_EQ(trace.back(), "release <stage>/<stage>");
  EXPECT_FALSE(PointerInput::isDown(*stage));
}

TEST_F(Dispatch, PathIsFixedWhenDispatchStarts) {
  int artTaps = 0;
  // Taking the button out in its own handler cuts its parent link in the middle of the dispatch.
  // art must still be called, with the button as target, so the path cannot be read from parent
  // links as it goes. The fixture's pointer keeps the button alive.
  button->listen(PointerKind::Tap, namedHandler("pick", [this](PointerEvent&) { art->take(*button); }));
  art->listen(PointerKind::Tap, namedHandler("zoom", [&](PointerEvent& e) {
                ++artTaps;
                EXPECT_EQ(e.target, button.get());
              }));
  PointerInput::press(*stage, {150, 150});
  PointerInput::release(*stage, {150, 150});
  EXPECT_EQ(artTaps, 1);
  EXPECT_EQ(button->parent(), nullptr);
}

TEST_F(Dispatch, ListenerChangesDuringDispatch) {
  std::vector<std::string> calls;
  // The handler stays registered after add() returns, so it copies name and also; calls is taken
  // by reference because it lives as long as the test.
  auto add = [&](const char* name, std::function<void()> also = {}) {
    button->listen(PointerKind::Press, namedHandler(name, [&calls, name, also](PointerEvent&) {
                     calls.push_back(name);
                     if (also) also();
                   }));
  };
  // A removal counts at once, even for a listener whose turn was still to come in this press,
  // while an addition waits.
  add("first", [&] {
    button->unlisten(PointerKind::Press, HandlerKey::named("second"));
    add("late");  // registered now: waits for the next press
  });
  add("second");
  // This also removes "late" before it has ever run, and destroys the registration of the handler
  // that is running. The dispatch must therefore not depend on the node's list staying intact.
  add("third", [&] { button->clearListeners(); });  // a handler may clear its own node
  PointerInput::press(*stage, {150, 150});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  add("again");
  PointerInput::press(*stage, {150, 150});
  EXPECT_EQ(calls.back(), "again");
}

// One member takes the event and the other takes nothing, so the tests cover both signatures that
// bindHandler accepts.
struct Owner : Group {
  int downs = 0, overs = 0;
  void downFun(PointerEvent&) { ++downs; }
  void mouseOver() { ++overs; }
};

TEST_F(Dispatch, SameListenerTwiceRunsOnceAndOrderIsRegistrationOrder) {
  auto slot = std::make_shared<Owner>();
  // The group's own canvas makes it hittable at (10,10), and being put last it lies in front of
  // the fixture's tree.
  slot->canvas().push_back(ShapeItem::rect(0, 0, 50, 50, Color::rgb(0)));
  stage->put(slot);
  std::vector<std::string> order;
  // Identity comes from the key, which is owner plus member function, or the name. The "log"
  // lambda is a new object in each round but has the same name, so nine calls leave three
  // listeners.
  for (int i = 0; i < 3; ++i) {  // a screen entered three times binds three times
    slot->listen(PointerKind::Press, bindHandler(slot.get(), &Owner::downFun));
    slot->listen(PointerKind::Press, bindHandler(slot.get(), &Owner::mouseOver));
    slot->listen(PointerKind::Press, namedHandler("log", [&](PointerEvent&) { order.push_back("log"); }));
  }
  slot->unlisten(PointerKind::Tap, HandlerKey::named("absent"));  // no effect
  PointerInput::press(*stage, {10, 10});
  EXPECT_EQ(slot->downs, 1);
  EXPECT_EQ(slot->overs, 1);
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(slot->listeners().size(), 3u);

  // The same member function of another owner is another listener.
  auto other = std::make_shared<Owner>();
  slot->listen(PointerKind::Press, bindHandler(other.get(), &Owner::downFun));
  // HandlerKey::member must give the same key as bindHandler did for this owner and function, or a
  // listener could not be looked up by it.
  EXPECT_TRUE(slot->hasListener(PointerKind::Press, HandlerKey::member(other.get(), &Owner::downFun)));
  EXPECT_EQ(slot->listeners().size(), 4u);
}

TEST_F(Dispatch, AbsorbedHitReachesTheLockedGroupsParentOnly) {
  traceAll();
  // The lock swallows the hit on the button and passes it to doc, art's parent. Button and art
  // hear nothing, so each of the three kinds leaves two entries instead of four.
  art->setInputLocked(true);
  PointerInput::press(*stage, {150, 150});
  PointerInput::release(*stage, {150, 150});
  std::vector<std::string> want = {"press doc/doc",   "press <stage>/doc", "release doc/doc",
                                   "release <stage>/doc", "tap doc/doc",   "tap <stage>/doc"};
  EXPECT_EQ(trace, want);
}

TEST_F(Dispatch, StageHearsMovesAndACancelledPressEndsWithoutTap) {
  std::vector<std::string> seen;
  stage->listen(PointerKind::Move, namedHandler("m", [&](PointerEvent& e) {
                  seen.push_back("move " + std::to_string(int(e.stageX)));
                }));
  stage->listen(PointerKind::Release, namedHandler("r", [&](PointerEvent& e) { seen.push_back("release " + nameOf(e.target)); }));
  button->listen(PointerKind::Tap, namedHandler("t", [&](PointerEvent&) { seen.push_back("tap"); }));
  PointerInput::press(*stage, {150, 150});
  PointerInput::move(*stage, {160, 150});
  // A cancel sends the release to the stage, not to the pressed button, and so no tap can follow.
  // The second call finds no press and adds no entry, and the last position stays at 160.
  PointerInput::cancel(*stage);
  PointerInput::cancel(*stage);  // nothing pressed any more
  EXPECT_EQ(seen, (std::vector<std::string>{"move 160", "release <stage>"}));
  EXPECT_EQ(PointerInput::position(*stage).x, 160);
}

TEST_F(Dispatch, ThrowingListenerDoesNotStopTheOthers) {
  int later = 0;
  // The exception must neither leave press() nor stop the event on its way up to art.
  button->listen(PointerKind::Press, namedHandler("boom", [](PointerEvent&) { throw std::runtime_error("boom"); }));
  art->listen(PointerKind::Press, namedHandler("later", [&](PointerEvent&) { ++later; }));
  PointerInput::press(*stage, {150, 150});
  EXPECT_EQ(later, 1);
}

TEST_F(Dispatch, ListenerOfADroppedNodeDoesNothing) {
  auto owner = std::make_shared<Owner>();
  // The stage holds this listener, so it outlives its owner, which was passed as a plain pointer.
  // The dispatch has to notice that the owner is gone before it calls the member.
  stage->listen(PointerKind::Press, bindHandler(owner.get(), &Owner::downFun));
  owner.reset();
  PointerInput::press(*stage, {1000, 800});  // must not touch the freed owner
  // No counter is left to read, so coming back from the press is the check.
  SUCCEED();
}

}  // namespace
