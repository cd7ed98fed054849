// KindsLevel: the step kinds and the frame scripts they attach to view
// clips, close-up clips and a room's mini-views.
#include <algorithm>
#include <string>

#include "levels/puzzles/Kinds.h"
#include "runtime/core/Scheduler.h"

namespace qh {

namespace {

constexpr int kDoorDelayMs = 100;
constexpr int kPanelMoveDelayMs = 300;

// Finds the panel rule whose view label and clip name both match, skipping the other kinds of item
// rule; the first match wins. The pointer refers into the level's own rule table. With no match it
// is null, and callers then leave the panel's pieces as they are.
const ItemPanelRule* panelRuleFor(const LevelParameterSet& p, std::string_view view, std::string_view clip) {
  for (const ItemUseRule& rule : p.itemUseRules)
    if (const auto* panel = std::get_if<ItemPanelRule>(&rule))
      if (panel->label == view && panel->panel == clip) return panel;
  return nullptr;
}

// FrameNo counts from 1 and FrameIdx from 0, so in a 5-frame clip this goes to FrameNo 5, which is
// the frame attach() reaches as index 4.
void toLastFrame(rt::Clip& c) { c.jump(rt::FrameNo{c.frameCount()}, rt::After::Stop); }

}  // namespace

// Binds a step to one frame of a clip, with any negative frame meaning the last. A missing clip or
// a frame out of range is ignored, so callers pass clipNamed() results unchecked.
void KindsLevel::attach(const std::shared_ptr<rt::Clip>& clip, int frame, ClipStep step) {
  if (!clip) return;
  // With 5 frames, -1 becomes index 4; with none it stays -1 and the range test below rejects it.
  const int index = frame < 0 ? clip->frameCount() - 1 : frame;
  if (index < 0 || index >= clip->frameCount()) return;
  std::weak_ptr<rt::Node> weakSelf = weak_from_this();
  // The clip stores this script, so a strong pointer to the clip inside it would keep the clip
  // alive through itself.
  std::weak_ptr<rt::Clip> weakClip = clip;
  rt::LifeToken life = levelLife();
  clip->setFrameScript(rt::FrameIdx{index}, [weakSelf, weakClip, life, step] {
    // The level object can outlast its hosted life, so a successful lock alone does not prove the
    // level is still running.
    if (!life.alive()) return;
    auto self = std::static_pointer_cast<KindsLevel>(weakSelf.lock());
    auto c = weakClip.lock();
    if (self && c) step(*self, *c);
  });
}

std::shared_ptr<rt::Clip> KindsLevel::clipNamed(std::string_view name) const {
  return gameMc ? gameMc->childAs<rt::Clip>(name) : nullptr;
}

// Shows or arms one reward on an opened clip. A reward with its own field counts as taken from 1.
// One without shares the step's field, where 1 already means the step is done, so it counts as
// taken from 2: a shared value of 1 arms the object, 2 hides it.
void KindsLevel::armReward(rt::Clip& clip, const KindReward& r, std::string_view stepField, int channel) {
  if (r.obj.empty()) return;
  rt::NodePtr obj = clip.childNamed(r.obj);
  if (!obj) return;
  const bool ownField = !r.field.empty();
  const std::string field(ownField ? r.field : stepField);
  const int32_t value = intField(field);
  if (value >= (ownField ? 1 : 2)) {
    obj->setShown(false);
    return;
  }
  if (channel == 2)
    object_takenfun2(obj, r.item, field, value);
  else
    object_takenfun(obj, r.item, field, value);
}

void KindsLevel::finish(StepEnd end) {
  if (end == StepEnd::LevelEnd) levelEnd();
}

// --- free item and clue ------------------------------------------------------------------

void KindsLevel::freeItem(const FreeItemKind& k) {
  rt::NodePtr obj = gameMc ? gameMc->childNamed(k.obj) : nullptr;
  if (!obj) return;
  const std::string field(k.field);
  // A free item has no earlier step to wait for, so its field needs just two states: below 1 it
  // can be taken, from 1 on it is hidden.
  if (intField(field) >= 1)
    obj->setShown(false);
  else if (k.channel == 2)
    object_takenfun2(obj, k.item, field, 0);
  else
    object_takenfun(obj, k.item, field, 0);
}

void KindsLevel::clueSeen(std::string_view flag) { storeField(flag, rt::Value(1)); }

// --- dial lock -------------------------------------------------------------------------------

void KindsLevel::dialLock(const DialLockKind& k) {
  auto clip = clipNamed(k.clip);
  if (!clip) return;
  auto lock = clipNamed("lock1");
  // Set at once rather than from a frame script, so the separate lock drawing matches the saved
  // progress as soon as the scene is wired.
  if (lock) lock->jump(rt::FrameNo{intField(k.progress) >= 1 ? 2 : 1}, rt::After::Stop);

  // The kind is captured by value because the step runs after this call has returned; its text
  // views stay valid since they point at constexpr tables.
  attach(clip, 0, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    self.hintRule(!k.clue.empty() && self.intField(k.clue) == 1);
    const std::string progress(k.progress);
    if (self.intField(progress) >= 1) {
      toLastFrame(c);
      return;
    }
    auto mc = std::static_pointer_cast<rt::Clip>(c.self());
    // Progress is below 1 here, as the return above took every solved case.
    self.openLock(mc, k.dials, progress, std::vector<int32_t>(k.answers.begin(), k.answers.end()),
                  std::string(k.clue), "a1", "q", "slide",
                  self.clipNamed("lock1"), self.intField(progress));
  });
  attach(clip, -1, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    // An exact match, unlike the thresholds elsewhere: with lastFrameHint 1, a progress of 2 turns
    // the hint rule off.
    self.hintRule(self.intField(k.progress) == k.lastFrameHint);
    self.enabletrue();
    self.armReward(c, k.reward, k.progress, 1);
    self.armReward(c, k.second, k.progress, 2);
  });
}

// --- click-to-open -------------------------------------------------------------------------

void KindsLevel::clickToOpen(const ClickOpenKind& k) {
  auto clip = clipNamed(k.clip);
  attach(clip, 0, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    const std::string flag(k.flag);
    // An already opened clip skips the click handler and goes straight to its end, where the last
    // frame's step arms the reward.
    if (self.intField(flag) >= 1) {
      toLastFrame(c);
      return;
    }
    self.Click_Movefun(std::static_pointer_cast<rt::Clip>(c.self()), flag, "a1", "slide", self.intField(flag));
  });
  attach(clip, -1, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    self.enabletrue();
    self.armReward(c, k.reward, k.flag, 1);
  });
}

// --- item panel ---------------------------------------------------------------------------------

void KindsLevel::itemPanel(const ItemPanelKind& k) {
  auto clip = clipNamed(k.clip);
  const bool twoStage = !k.secondStage.empty();
  attach(clip, 0, [k, twoStage](KindsLevel& self, rt::Clip& c) {
    c.halt();
    if (twoStage) self.enabletrue();
    if (self.intField(k.progress) >= 1) {
      // With a second stage, finished progress leads just to frame 2, whose step decides from the
      // second field whether to go on to the end.
      if (twoStage)
        c.jump(rt::FrameNo{2}, rt::After::Stop);
      else
        toLastFrame(c);
      return;
    }
    const ItemPanelRule* rule = panelRuleFor(self.params(), k.view, k.clip);
    if (!rule) return;
    // Pieces are numbered from 1 and items from 0: items[0] controls "i1", shown once its hit flag
    // is at least 1. A piece the art lacks is skipped.
    for (std::size_t j = 0; j < rule->items.size(); ++j)
      if (rt::NodePtr piece = c.childNamed("i" + std::to_string(j + 1)))
        piece->setShown(self.intField(hitFlagOf(rule->items[j])) >= 1);
  });
  if (twoStage)
    attach(clip, 1, [k](KindsLevel& self, rt::Clip& c) {
      c.halt();
      self.enabletrue();
      if (self.intField(k.secondStage) >= 1) toLastFrame(c);
    });
  attach(clip, -1, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    self.enabletrue();
    self.armReward(c, k.reward, k.progress, 1);
    self.finish(k.end);
    // The same clip can also be wired as a mini-view in a room; without the label test, showing it
    // there would move the player away.
    if (k.leadsTo.empty() || !self.gameMc || self.gameMc->labelHere() != k.view) return;
    std::weak_ptr<rt::Node> weak = self.weak_from_this();
    // The callback owns a copy of the room name and holds the level weakly, and the life token
    // ties the timer to this stay in the level.
    rt::Scheduler::after(
        kPanelMoveDelayMs,
        [weak, room = std::string(k.leadsTo)] {
          auto level = std::static_pointer_cast<KindsLevel>(weak.lock());
          if (level && level->gameMc) level->gameMc->jump(room, rt::After::Stop);
        },
        self.levelLife());
  });
}

// --- drop target ------------------------------------------------------------------------------

void KindsLevel::dropTarget(const DropTargetKind& k) {
  auto clip = clipNamed(k.clip);
  attach(clip, 0, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    // The hit flag is the whole state of a drop target: 0 waits on the first frame, 1 shows the
    // end with the reward armed, and 2 hides a reward that has no field of its own.
    if (self.intField(k.hitFlag) >= 1) toLastFrame(c);
  });
  attach(clip, -1, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    self.enabletrue();
    self.armReward(c, k.reward, k.hitFlag, 1);
    self.finish(k.end);
  });
}

// --- puzzle door -------------------------------------------------------------------------------

void KindsLevel::puzzleDoor(const PuzzleDoorKind& k) {
  auto clip = clipNamed(k.clip);
  if (clip && clip->frameCount() < 3) return;  // a door needs its closed, solved and opening frames
  if (!k.gate.empty()) {
    gatedDoor(k);
    return;
  }
  const std::string solved = "puzzle" + std::to_string(k.puzzle);
  attach(clip, 0, [k, solved](KindsLevel& self, rt::Clip& c) {
    c.halt();
    const int32_t s = self.intField(solved);
    if (s == 1) {
      c.jump(rt::FrameNo{2}, rt::After::Stop);
      return;
    }
    // Only an unsolved door in its own view opens the puzzle; in a mini-view it just rests on its
    // closed frame.
    if (s != 0 || !self.gameMc || self.gameMc->labelHere() != k.view) return;
    if (!k.extraFlag.empty() && self.intField(k.extraFlag) != k.extraValue) return;
    // Input is off during the delay so that no click can interfere before the jump; the puzzle's
    // takeClip() turns it back on.
    self.enablefalse();
    std::weak_ptr<rt::Node> weak = self.weak_from_this();
    const std::string puzzleLabel = "zoom" + std::to_string(k.puzzle);
    rt::Scheduler::after(
        kDoorDelayMs,
        [weak, puzzleLabel] {
          auto level = std::static_pointer_cast<KindsLevel>(weak.lock());
          if (level && level->gameMc) level->gameMc->jump(puzzleLabel, rt::After::Stop);
        },
        self.levelLife());
  });
  attach(clip, 1, [k, solved](KindsLevel& self, rt::Clip& c) {
    c.halt();
    self.enabletrue();
    // Tested before the solved flag, so a door opened earlier goes to its end without playing the
    // opening again.
    if (self.intField(k.opened) >= 1) {
      toLastFrame(c);
      return;
    }
    if (self.intField(solved) >= 1) {
      // Stored before the animation starts, so leaving midway still finds the door open on return.
      // With the puzzle flag at 1, the path is frame 1, frame 2, then play from frame 3.
      self.storeField(k.opened, rt::Value(1));
      c.jump(rt::FrameNo{3}, rt::After::Play);
    }
  });
  attach(clip, -1, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    self.enabletrue();
    self.armReward(c, k.reward, k.opened, 1);
  });
}

// A door with two conditions in order: the gate field moves it from frame 1 to frame 2, and only
// there does the puzzle flag count. Frame 1 shows the gate's placed items meanwhile.
void KindsLevel::gatedDoor(const PuzzleDoorKind& k) {
  auto clip = clipNamed(k.clip);
  const std::string solved = "puzzle" + std::to_string(k.puzzle);
  attach(clip, 0, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    if (self.intField(k.gate) >= 1) {
      c.jump(rt::FrameNo{2}, rt::After::Stop);
      return;
    }
    if (const ItemPanelRule* rule = panelRuleFor(self.params(), k.view, k.clip))
      for (std::size_t j = 0; j < rule->items.size(); ++j)
        if (rt::NodePtr piece = c.childNamed("i" + std::to_string(j + 1)))
          piece->setShown(self.intField(hitFlagOf(rule->items[j])) >= 1);
  });
  attach(clip, 1, [k, solved](KindsLevel& self, rt::Clip& c) {
    c.halt();
    if (self.intField(k.opened) >= 1) {
      toLastFrame(c);
      return;
    }
    // Frame 2 reached without the gate must neither open the door nor start the puzzle.
    if (self.intField(k.gate) < 1) return;
    if (self.intField(solved) >= 1) {
      self.storeField(k.opened, rt::Value(1));
      // Input is held through the opening; the last frame's step calls enabletrue().
      self.enablefalse();
      self.holdInputUntilOpened();
      c.jump(rt::FrameNo{3}, rt::After::Play);
    } else if (self.gameMc && self.gameMc->labelHere() == k.view) {
      // Input stays as the gate's step left it; the puzzle's start gives it back.
      self.gameMc->jump("zoom" + std::to_string(k.puzzle), rt::After::Stop);
    }
  });
  attach(clip, -1, [k](KindsLevel& self, rt::Clip& c) {
    c.halt();
    self.enabletrue();
    // Both rewards fall back to the gate field, not to the opened field: without their own fields,
    // gate 1 arms them and gate 2 hides them.
    self.armReward(c, k.reward, k.gate, 1);
    self.armReward(c, k.second, k.gate, 2);
    if (!k.leadsTo.empty() && self.gameMc && self.gameMc->labelHere() == k.view)
      self.gameMc->jump(std::string(k.leadsTo), rt::After::Stop);
  });
}

}  // namespace qh
