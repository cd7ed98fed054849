/*
 * Gives each small clip its behaviour through frame scripts installed when the clip is
 * constructed. Scripts are placed by zero-based frame index, while jumps use frame numbers from 1
 * or a label. Clips that need the host or Data find them by climbing to the level document at the
 * moment the script runs, and do without when there is none.
 */
#include "level_one/LevelOneClips.h"

#include <optional>

#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneScenes.h"
#include "runtime/core/Scheduler.h"

namespace qh::levelone {

namespace {

// The host's language, when the clip stands in a hosted level document.
std::optional<std::string> hostLanguage(const rt::Node& clip) {
  LevelOneDocument* doc = LevelOneDocument::of(&clip);
  // An empty result leaves the caption on the frame where it halted.
  if (!doc || !doc->theParent) return std::nullopt;
  return doc->theParent->shellValues().langvar;
}

}  // namespace

// --- the hotspot flasher ------------------------------------------------------------------

void HotspotFlasher::onConstruct() {
  // The symbol's linkage tells which room this flasher serves. Without a match room_ stays 0, and
  // flashRoom does nothing.
  if (const rt::SymbolDesc* sym = symbol())
    for (int r = 1; r <= scenes::kChainRooms; ++r)
      if (sym->linkage == kFlasherLinkNames[r]) room_ = r;
  setFrameScript(rt::FrameIdx{0}, [this] { halt(); });
  // Index 2 is frame 3; a shorter clip gets no flash step.
  if (frameCount() >= 3) setFrameScript(rt::FrameIdx{2}, [this] { flashRoom(); });
  setFrameScript(rt::FrameIdx{frameCount() - 1}, [this] { rest(); });
}

void HotspotFlasher::flashRoom() {
  LevelOneDocument* doc = LevelOneDocument::of(this);
  rt::Clip* game = doc ? doc->gameMc() : nullptr;
  if (!game || room_ == 0) return;
  const scenes::RoomSpots& spots = scenes::kRoomSpots[static_cast<std::size_t>(room_)];
  // The range includes both ends: first 3 and last 5 play zom3, zom4 and zom5. Names with no clip
  // on the current frame are passed over. Play starts at frame 2 because a ring halts on frame 1.
  for (int n = spots.first; n <= spots.last; ++n)
    if (auto ring = game->childAs<rt::Clip>("zom" + std::to_string(n))) ring->jump(rt::FrameNo{2}, rt::After::Play);
}

void HotspotFlasher::rest() {
  halt();
  // Nothing locks the input while the flasher plays; it unlocks it all the same.
  if (LevelOneDocument* doc = LevelOneDocument::of(this)) doc->data().enabletrue();
  jump(rt::FrameNo{1}, rt::After::Stop);
}

// --- language clips -------------------------------------------------------------------------

void LanguageClip::onConstruct() {
  setTakesPointer(false);
  setFrameScript(rt::FrameIdx{0}, [this] {
    halt();
    // The language value is used as a frame label, so the caption's frames must be labelled with
    // the host's language values.
    if (auto language = hostLanguage(*this)) jump(*language, rt::After::Stop);
  });
}

void DelayedLanguageClip::onConstruct() {
  setTakesPointer(false);
  setFrameScript(rt::FrameIdx{0}, [this] {
    halt();
    LevelOneDocument* doc = LevelOneDocument::of(this);
    if (!doc || !doc->theParent) return;
    std::weak_ptr<rt::Node> weak = weak_from_this();
    // The weak pointer lets the clip go before the step runs, and the level life ties the step to
    // the hosted level. The language is read when the step runs, not when it is scheduled.
    rt::Scheduler::after(0, [weak] {
      auto self = weak.lock();
      if (!self) return;
      if (auto language = hostLanguage(*self)) static_cast<rt::Clip*>(self.get())->jump(*language, rt::After::Stop);
    }, doc->theParent->levelLife());
  });
}

// --- one-shot and looping clips -----------------------------------------------------------------

void OneShotClip::onConstruct() {
  setTakesPointer(false);
  setFrameScript(rt::FrameIdx{0}, [this] {
    halt();
    setButtonMode(true);
  });
}

void LoopingButtonClip::onConstruct() {
  // There is no halt here, which is what keeps the frames looping; each pass through frame 1 sets
  // the same mode again.
  setFrameScript(rt::FrameIdx{0}, [this] { setButtonMode(true); });
}

}  // namespace qh::levelone
