// The scroll-bar control over track and thumb art.
#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Drag.h"
#include "runtime/display/Input.h"
#include "runtime/display/ScrollControl.h"

using namespace rt;
using namespace rt::testing;

namespace {

// A bar at (1000, 100): track 20 x 400, thumb 20 x 100 (fraction span 300).
struct Scroll : ::testing::Test {
  void SetUp() override {
    Runtime::resetVirtual();
    Drag::end();
    stage = std::make_shared<StageRoot>();
    bar = group(*stage, "_mcScrollbar", 1000, 100);
    pad(*bar, "track", 0, 0, 20, 400);
    // Starts at 150, away from the top, so that the reset to 0 made by attaching shows.
    thumb = pad(*bar, "thumb", 0, 150, 20, 100);
  }
  std::shared_ptr<ScrollControl> attach() {
    // The callback writes into the fixture, so it is only valid while the running test's fixture
    // exists.
    return ScrollControl::attach(bar, [this](double f) { reports.push_back(f); });
  }
  std::shared_ptr<StageRoot> stage;
  std::shared_ptr<Group> bar, thumb;
  std::vector<double> reports;
};

TEST_F(Scroll, AttachResetsSilentlyAndDragReportsFractions) {
  auto c = attach();
  ASSERT_TRUE(c);
  EXPECT_EQ(thumb->y(), 0);
  EXPECT_TRUE(reports.empty());
  // Stage y 150 is 50 inside the bar, which is on the thumb only because attaching moved it to
  // 0..100.
  PointerInput::press(*stage, {1010, 150});
  PointerInput::move(*stage, {1010, 300});  // 150 down: half way
  PointerInput::move(*stage, {1010, 900});  // clamped at the end
  // Releasing where the last move ended adds no third report.
  PointerInput::release(*stage, {1010, 900});
  EXPECT_EQ(reports, (std::vector<double>{0.5, 1.0}));
  EXPECT_EQ(thumb->y(), 300);
  PointerInput::move(*stage, {1010, 100});  // released: the thumb stays
  EXPECT_EQ(thumb->y(), 300);
  EXPECT_DOUBLE_EQ(c->fraction(), 1.0);
}

TEST_F(Scroll, TapOnTrackCentresThumbThere) {
  auto c = attach();
  // Stage y 350 is 250 in the bar, below the thumb; less half the thumb's height of 100, its top
  // lands at 200.
  PointerInput::press(*stage, {1010, 350});
  PointerInput::release(*stage, {1010, 350});
  EXPECT_EQ(thumb->y(), 200);  // centred on 250 in the bar
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_DOUBLE_EQ(reports[0], 200.0 / 300.0);
}

TEST_F(Scroll, ReattachDetachesTheOldControlAndLocksBlockIt) {
  auto old = attach();
  std::vector<double> second;
  // `old` still holds the first control, so its detachment comes from this second attach and not
  // from its destruction.
  auto now = ScrollControl::attach(bar, [&](double f) { second.push_back(f); });
  EXPECT_FALSE(old->attached());
  bar->setInputLocked(true);
  PointerInput::press(*stage, {1010, 350});
  PointerInput::release(*stage, {1010, 350});
  EXPECT_TRUE(second.empty());
  bar->setInputLocked(false);
  // The same tap works once unlocked, without attaching again.
  PointerInput::press(*stage, {1010, 350});
  PointerInput::release(*stage, {1010, 350});
  EXPECT_EQ(second.size(), 1u);
  EXPECT_TRUE(reports.empty());
  // A group without track and thumb art gives null instead of a control.
  EXPECT_EQ(ScrollControl::attach(group(*stage, "bare"), {}), nullptr);
}

}  // namespace
