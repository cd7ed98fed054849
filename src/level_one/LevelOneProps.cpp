// The prop clips of level 1: drop targets, slot panels and their slots,
// lids, the gate of room main3 and the item holder.
#include "level_one/LevelOneProps.h"

#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneItems.h"
#include "level_one/Wiring.h"

namespace qh::levelone {

namespace {

Data* dataOf(const rt::Node& clip) {
  LevelOneDocument* doc = LevelOneDocument::of(&clip);
  return doc ? &doc->data() : nullptr;
}

void unlock(const rt::Node& clip) {
  if (Data* data = dataOf(clip)) data->enabletrue();
}

bool hitFlag(const rt::Node& clip, int n) {
  Data* data = dataOf(clip);
  return data && data->flag(Data::Family::obj_hit, n);
}

// Rewards lie on a clip's last frame as `object<N>`; a taken one is gone.
void hideTaken(rt::Clip& clip, const int* first, const int* last) {
  Data* data = dataOf(clip);
  if (!data) return;
  for (const int* n = first; n != last; ++n)
    if (*n != 0 && data->flag(Data::Family::obj_taken, *n))
      wiring::setShown(clip.childNamed("object" + std::to_string(*n)).get(), false);
}

const items::Target* rowOf(const rt::Clip& clip) {
  const rt::SymbolDesc* sym = clip.symbol();
  return sym ? items::targetLinked(sym->linkage) : nullptr;
}

rt::FrameIdx lastIdx(const rt::Clip& clip) { return rt::FrameIdx{clip.frameCount() - 1}; }

}  // namespace

// --- drop targets ------------------------------------------------------------------------

void DropTarget::onConstruct() {
  row_ = rowOf(*this);
  setFrameScript(rt::FrameIdx{0}, [this] { rest(); });
  setFrameScript(lastIdx(*this), [this] { played(); });
}

void DropTarget::rest() {
  halt();
  if (!row_) return;
  if (row_->unlocksAtRest) unlock(*this);
  if (hitFlag(*this, row_->hits[0])) jump(rt::FrameNo{frameCount()}, rt::After::Stop);
}

void DropTarget::played() {
  halt();
  unlock(*this);
  if (row_) hideTaken(*this, row_->rewards.data(), row_->rewards.data() + row_->rewards.size());
}

// --- slot panels --------------------------------------------------------------------------

void SlotPanel::onConstruct() {
  row_ = rowOf(*this);
  setFrameScript(rt::FrameIdx{0}, [this] { rest(); });
  setFrameScript(lastIdx(*this), [this] { played(); });
}

void SlotPanel::fillSlots() {
  for (int k = 0; row_ && k < row_->hitCount(); ++k)
    if (auto slot = childAs<rt::Clip>("s" + std::to_string(k + 1));
        slot && hitFlag(*this, row_->hits[static_cast<std::size_t>(k)]))
      slot->jump(rt::FrameNo{slot->frameCount()}, rt::After::Stop);
}

void SlotPanel::rest() {
  halt();
  unlock(*this);
  Data* data = dataOf(*this);
  if (!row_ || !data) return;
  if (data->flag(Data::Family::puzzlesolved, row_->progress)) {
    jump(rt::FrameNo{frameCount()}, rt::After::Stop);
    return;
  }
  fillSlots();
  bool full = true;
  for (int k = 0; k < row_->hitCount(); ++k) full = full && hitFlag(*this, row_->hits[static_cast<std::size_t>(k)]);
  // Filled slot by slot but never completed (a game left at that moment):
  // the panel counts as done without playing, and rests open from the next entry.
  if (full) data->setFlag(Data::Family::puzzlesolved, row_->progress);
}

// Entered solved, the panel was built on frame 1 with its slots empty.
void SlotPanel::played() {
  halt();
  unlock(*this);
  fillSlots();
  if (row_) hideTaken(*this, row_->rewards.data(), row_->rewards.data() + row_->rewards.size());
}

void PanelSlot::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] { halt(); });
  setFrameScript(lastIdx(*this), [this] { halt(); });
}

// --- lids -------------------------------------------------------------------------------------

void Lid::onConstruct() {
  if (const rt::SymbolDesc* sym = symbol())
    for (const items::Lid& lid : items::kLids)
      if (lid.linkage == sym->linkage) open_ = lid.open;
  setFrameScript(rt::FrameIdx{0}, [this] { rest(); });
  if (frameCount() >= 2)
    setFrameScript(rt::FrameIdx{1}, [this] {
      halt();
      unlock(*this);
    });
}

void Lid::rest() {
  halt();
  unlock(*this);
  Data* data = dataOf(*this);
  if (data && data->flag(Data::Family::open, open_)) {
    jump(rt::FrameNo{2}, rt::After::Stop);
    return;
  }
  wiring::onClick(childNamed("mc").get(), this, &Lid::openLid);
}

void Lid::openLid() {
  Data* data = dataOf(*this);
  if (!data || data->flag(Data::Family::open, open_)) return;
  if (LevelOneDocument* doc = LevelOneDocument::of(this)) doc->playsound("draw");
  data->setFlag(Data::Family::open, open_);
  wiring::offClick(childNamed("mc").get(), this, &Lid::openLid);
  run();
}

// --- the gate -----------------------------------------------------------------------------------

void Gate::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] { halt(); });
  if (frameCount() >= 3)
    setFrameScript(rt::FrameIdx{1}, [this] {
      if (Data* data = dataOf(*this)) data->enablefalse();
    });
  setFrameScript(lastIdx(*this), [this] { opened(); });
}

void Gate::opened() {
  halt();
  unlock(*this);
  LevelOneDocument* doc = LevelOneDocument::of(this);
  if (!doc || !doc->gameMc()) return;
  wiring::setShown(doc->gameMc()->childNamed("main" + std::to_string(scenes::kGateExit)).get(), true);
  doc->data().setFlag(scenes::kGateOpen.family, scenes::kGateOpen.n);
}

// --- the item holder ------------------------------------------------------------------------------

void ItemHolder::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] {
    halt();
    hideTaken(*this, items::kHolderItems.data(), items::kHolderItems.data() + items::kHolderItems.size());
  });
}

}  // namespace qh::levelone
