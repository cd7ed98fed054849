// LevelController: the dial lock and the click-to-open clips. One dial lock
// is armed at a time, and arming again replaces it; every click-to-open
// clip armed keeps its own data until it opens.
#include <algorithm>

#include "engine/LevelController.h"
#include "engine/LevelFields.h"

namespace qh {

namespace {

// Dials are named prefix plus number, counted from 1, so prefix "d" and 3 look up the child "d3".
// Callers test the result for null.
std::shared_ptr<rt::Clip> dial(const rt::Clip& mc, const std::string& prefix, int i) {
  return mc.childAs<rt::Clip>(prefix + std::to_string(i));
}

// Fractions are cut off, so 3.9 gives 3 dials; zero, negative numbers and NaN give 0.
int dialCount(double num) { return num > 0 ? static_cast<int>(num) : 0; }

}  // namespace

// ansarr1 is read from index 1, so three dials need at least four entries, and entry 0 is not
// used.
void LevelController::openLock(const std::shared_ptr<rt::Clip>& mc, double num1, std::string str1,
                               std::vector<int32_t> ansarr1, std::string cluestr1, std::string curLabel1,
                               std::string curname, std::string soundname,
                               const std::shared_ptr<rt::Clip>& lockname, int32_t vstr2) {
  if (mc) mc->halt();
  vstr1 = plusOne(vstr2);
  num = num1;
  Mc = mc;
  vstr = std::move(str1);
  ansarr = std::move(ansarr1);
  cluestr = std::move(cluestr1);
  curLabel = std::move(curLabel1);
  Curname = std::move(curname);
  Soundname = std::move(soundname);
  Llockname = lockname;
  if (mc)
    for (int i = 1; i <= dialCount(num); ++i)
      if (auto d = dial(*mc, Curname, i)) {
        d->halt();
        d->listen(rt::PointerKind::Tap, rt::bindHandler(this, &LevelController::clk_fun));
      }
  if (lockname) lockname->halt();
}

void LevelController::clk_fun(rt::PointerEvent& e) {
  if (!gameMc) return;
  // Dials shown as a mini-view in a room do not step.
  const std::string here = gameMc->labelHere().value_or("");
  if (here.find("zoom") == std::string::npos && here.find("iner") == std::string::npos) return;
  auto* d = dynamic_cast<rt::Clip*>(e.current);
  if (!d) return;
  // Keeps the dial alive while the step, the sound and the check run, in case one of them drops
  // the last other reference.
  auto keep = d->self();
  d->stepForward();
  playsound("click");
  // The last frame is never left showing: a dial of T frames shows 1..T-1.
  if (d->frame().n == d->frameCount()) d->jump(rt::FrameNo{1}, rt::After::Stop);
  if (!Llockname.expired()) checkfun_open();
}

void LevelController::checkfun_open() {
  auto lock = Llockname.lock();
  auto mc = Mc.lock();
  // Frame 1 is the closed lock. Success moves it to frame 2, so a lock already open is not opened
  // again.
  if (!lock || !mc || lock->frame().n != 1) return;
  const int n = dialCount(num);
  for (int i = 1; i <= n; ++i) {
    auto d = dial(*mc, Curname, i);
    // A missing dial or answer keeps the lock shut. With answers {0, 2, 5} and dials showing 2 and
    // 4, the second dial compares 4 with 5 and the check ends.
    if (!d || static_cast<std::size_t>(i) >= ansarr.size() || d->frame().n != ansarr[static_cast<std::size_t>(i)])
      return;
  }
  // An empty cluestr asks for no clue; otherwise the lock stays shut, right code or not, while
  // that field is 0.
  if (!cluestr.empty() && intField(cluestr) == 0) return;

  for (int i = 1; i <= n; ++i)
    if (auto d = dial(*mc, Curname, i))
      d->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &LevelController::clk_fun));
  if (!Soundname.empty()) playsound(Soundname);
  // Input is locked and the field stored before the jumps, so scripts those jumps run meet the
  // opened state. This routine does not unlock input itself.
  enablefalse();
  storeField(vstr, rt::Value(int(vstr1)));
  lock->jump(rt::FrameNo{2}, rt::After::Stop);
  mc->jump(curLabel, rt::After::Play);
}

void LevelController::Click_Movefun(const std::shared_ptr<rt::Clip>& mcl, std::string str, std::string cfrm,
                                    std::string soundstr, int32_t Clk1_value) {
  // These fields describe just the clip armed last; a tap reads its own entry in armedOpenings_
  // instead.
  Clk_Mcl = mcl;
  Clk_value = plusOne(Clk1_value);
  Clk_vstr = std::move(str);
  Clk_curLabel = std::move(cfrm);
  Soundstr = std::move(soundstr);
  // Clips of scenes left since have gone with their frames.
  std::erase_if(armedOpenings_, [&](const ClickOpening& a) {
    // Arming the same clip again replaces its entry, so a clip has one at most.
    auto clip = a.clip.lock();
    return !clip || clip == mcl;
  });
  if (!mcl) return;
  armedOpenings_.push_back({mcl, Clk_vstr, Clk_value, Clk_curLabel, Soundstr});
  mcl->listen(rt::PointerKind::Tap, rt::bindHandler(this, &LevelController::Movieclip_clk_fun));
}

void LevelController::Movieclip_clk_fun(rt::PointerEvent& e) {
  auto found = std::find_if(armedOpenings_.begin(), armedOpenings_.end(), [&](const ClickOpening& a) {
    return e.current && a.clip.lock().get() == static_cast<rt::Node*>(e.current);
  });
  if (found == armedOpenings_.end()) return;
  // Copied because erase destroys the entry. Erasing before the opening runs means a second tap
  // finds nothing to open.
  const ClickOpening opening = *found;
  armedOpenings_.erase(found);
  auto clip = opening.clip.lock();
  enablefalse();
  if (!opening.sound.empty()) playsound(opening.sound);
  storeField(opening.field, rt::Value(int(opening.value)));
  clip->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &LevelController::Movieclip_clk_fun));
  clip->jump(opening.label, rt::After::Play);
}

}  // namespace qh
