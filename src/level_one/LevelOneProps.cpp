// The prop clips of level 1: drop targets, slot panels and their slots,
// lids, the gate of room main3 and the item holder.
#include "level_one/LevelOneProps.h"

#include "level_one/LevelOneItems.h"
#include "level_one/Wiring.h"

namespace qh::levelone {

namespace {

// Gives null for a clip without a symbol or whose linkage has no row in kTargets, so callers test
// row_ before reading it.
const items::Target* rowOf(const rt::Clip& clip) {
  const rt::SymbolDesc* sym = clip.symbol();
  return sym ? items::targetLinked(sym->linkage) : nullptr;
}

scenes::Flag hit(int n) { return {Data::Family::obj_hit, n}; }

}  // namespace

// --- drop targets ------------------------------------------------------------------------

void DropTarget::onConstruct() {
  row_ = rowOf(*this);
  setFrameScript(rt::FrameIdx{0}, [this] { rest(); });
  setFrameScript(lastIdx(), [this] { played(); });
}

void DropTarget::rest() {
  halt();
  if (!row_) return;
  if (row_->unlocksAtRest) unlockLevel();
  // A drop target has one flag, in hits[0]. With obj_hit 5 set, zm12 goes to its last frame, where
  // played() hides objects 6 and 14 if they are taken.
  if (holds(hit(row_->hits[0]))) jump(rt::FrameNo{frameCount()}, rt::After::Stop);
}

void DropTarget::played() {
  halt();
  unlockLevel();
  if (row_) hideTaken(row_->rewards);
}

// --- slot panels --------------------------------------------------------------------------

void SlotPanel::onConstruct() {
  row_ = rowOf(*this);
  setFrameScript(rt::FrameIdx{0}, [this] { rest(); });
  setFrameScript(lastIdx(), [this] { played(); });
}

// Slot names count from 1 and hits from 0: in zm9, whose hits are 6, 8, 9 and 11, slot s3 is
// filled when obj_hit 9 is set. Without a row the loop does not run.
void SlotPanel::fillSlots() {
  for (int k = 0; row_ && k < row_->hitCount(); ++k)
    if (auto slot = childAs<rt::Clip>("s" + std::to_string(k + 1));
        slot && holds(hit(row_->hits[static_cast<std::size_t>(k)])))
      slot->jump(rt::FrameNo{slot->frameCount()}, rt::After::Stop);
}

void SlotPanel::rest() {
  halt();
  unlockLevel();
  Data* data = this->data();
  if (!row_ || !data) return;
  if (data->flag(Data::Family::puzzlesolved, row_->progress)) {
    jump(rt::FrameNo{frameCount()}, rt::After::Stop);
    return;
  }
  fillSlots();
  // Stays true only if no slot's flag is clear; zm4 needs both obj_hit 12 and 13.
  bool full = true;
  for (int k = 0; k < row_->hitCount(); ++k) full = full && holds(hit(row_->hits[static_cast<std::size_t>(k)]));
  // Filled slot by slot but never completed (a game left at that moment):
  // the panel counts as done without playing, and rests open from the next entry.
  if (full) data->setFlag(Data::Family::puzzlesolved, row_->progress);
}

// Entered solved, the panel was built on frame 1 with its slots empty.
void SlotPanel::played() {
  halt();
  unlockLevel();
  fillSlots();
  if (row_) hideTaken(row_->rewards);
}

void PanelSlot::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] { halt(); });
  setFrameScript(lastIdx(), [this] { halt(); });
}

// --- lids -------------------------------------------------------------------------------------

void Lid::onConstruct() {
  // open_ stays 0 when the linkage matches no row; Iner2Lid gives 2 and Iner4Lid gives 4.
  if (const rt::SymbolDesc* sym = symbol())
    for (const items::Lid& lid : items::kLids)
      if (lid.linkage == sym->linkage) open_ = lid.open;
  setFrameScript(rt::FrameIdx{0}, [this] { rest(); });
  if (frameCount() >= 2)
    setFrameScript(rt::FrameIdx{1}, [this] {
      halt();
      unlockLevel();
    });
}

void Lid::rest() {
  halt();
  unlockLevel();
  if (holds({Data::Family::open, open_})) {
    jump(rt::FrameNo{2}, rt::After::Stop);
    return;
  }
  wiring::onClick(childNamed("mc").get(), this, &Lid::openLid);
}

void Lid::openLid() {
  Data* data = this->data();
  // A tap that arrives once the flag is set ends here, so the sound and the opening are not
  // repeated.
  if (!data || data->flag(Data::Family::open, open_)) return;
  playsound("draw");
  data->setFlag(Data::Family::open, open_);
  wiring::offClick(childNamed("mc").get(), this, &Lid::openLid);
  run();
}

// --- the gate -----------------------------------------------------------------------------------

void Gate::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] { halt(); });
  // With only two frames, index 1 is the last frame and belongs to opened(), so the input lock is
  // added from three frames on. Its script does not halt, which lets the clip play on to the last
  // frame, where the input is unlocked.
  if (frameCount() >= 3)
    setFrameScript(rt::FrameIdx{1}, [this] {
      lockLevel();
    });
  setFrameScript(lastIdx(), [this] { opened(); });
}

void Gate::opened() {
  halt();
  unlockLevel();
  LevelOneDocument* doc = level();
  // The exit is a child of the game clip, not of the gate; without that clip neither the exit nor
  // the flag changes, though the input is already unlocked.
  if (!doc || !doc->gameMc()) return;
  wiring::setShown(doc->gameMc()->childNamed("main" + std::to_string(scenes::kGateExit)).get(), true);
  doc->data().setFlag(scenes::kGateOpen.family, scenes::kGateOpen.n);
}

// --- the item holder ------------------------------------------------------------------------------

void ItemHolder::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] {
    halt();
    hideTaken(items::kHolderItems);
  });
}

}  // namespace qh::levelone
