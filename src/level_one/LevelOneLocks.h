#pragma once
// DialLock: the dial locks of level 1's views zoom2, zoom3, zoom11 and
// zoom17, and room main3's copy of the zoom11 drawer lock, each bound by
// linkage name to its row of puzzles::kDialLocks.
//
// Like every clip of the level it keeps no state between visits: a lock
// whose progress flag is set goes to its last frame at once, the drawer
// lock with its drawer open goes to its dials, and the dials always start
// on frame 1. A tap steps its dial on by one frame and stops on the last
// one (no wrap-around). When every dial shows its answer while the
// prerequisite holds, the lock locks the level's input, disarms its dials,
// sets its progress flag and plays its opening after its delay; the last
// frame unlocks the input and shows the reward, hidden once taken, or (the
// zoom17 lock) finishes the level.
//
// The copy has no drawer handler and never reaches its dials: it shows the
// closed drawer, or the open lock and its reward once the lock is open.

#include "level_one/LevelOnePuzzles.h"
#include "level_one/ClipSupport.h"

namespace qh::levelone {

class DialLock : public LevelClip {
public:
  // The tap on a dial (zm2clickFun to zm17clickFun).
  void clickFun(rt::PointerEvent& e);
  // The check after each tap (zm2checkFun to zm17checkFun).
  void checkFun();
  // The tap on the drawer front `mc` of the drawer lock.
  void zm11movfun();

protected:
  void onConstruct() override;

private:
  void arm();
  void drawer();
  void copyRest();
  void open();
  void opened();
  std::shared_ptr<rt::Clip> dial(int k) const;

  const puzzles::DialLock* row_ = nullptr;
  bool copy_ = false;
};

}  // namespace qh::levelone
