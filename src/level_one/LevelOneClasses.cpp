/*
 * Walks the level's constant tables and pairs each linkage name found there with a class in the
 * runtime's class registry. A new row of a kind already handled here is bound without a change to
 * this function. Several names may share one class, so a class whose behaviour depends on the name
 * has to look at its own symbol, as HotspotFlasher does.
 */
#include "level_one/LevelOneClasses.h"

#include <string>

#include "level_one/LevelOneClips.h"
#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneItems.h"
#include "level_one/LevelOneLocks.h"
#include "level_one/LevelOneProps.h"
#include "level_one/LevelOneScenes.h"
#include "level_one/LevelOneSequences.h"
#include "level_one/LevelOneSlide.h"
#include "runtime/movie/ClassRegistry.h"

namespace qh::levelone {

void registerLevelOneClasses() {
  rt::ClassRegistry::bind<LevelOneDocument>(std::string(LevelOneDocument::kLinkName));
  // Index 0 of the name table is a placeholder, so rooms count from 1; kChainRooms must not exceed
  // the table's last index, 4.
  for (int room = 1; room <= scenes::kChainRooms; ++room)
    rt::ClassRegistry::bind<HotspotFlasher>(std::string(kFlasherLinkNames[room]));
  rt::ClassRegistry::bind<OneShotClip>("OneShotClip");
  rt::ClassRegistry::bind<LoopingButtonClip>("LoopingButtonClip");
  for (const items::Target& t : items::kTargets) {
    // A drop target has one linkage and no slots, so it skips the panel bindings below.
    if (t.kind == items::Target::Kind::DropTarget) {
      rt::ClassRegistry::bind<DropTarget>(std::string(t.linkage));
      continue;
    }
    rt::ClassRegistry::bind<SlotPanel>(std::string(t.linkage));
    // Slots count from 1 up to and including hitCount(): a count of 3 binds slots 1, 2 and 3.
    for (int k = 1; k <= t.hitCount(); ++k) rt::ClassRegistry::bind<PanelSlot>(items::panelSlotLinkage(t, k));
  }
  for (const items::Lid& lid : items::kLids) rt::ClassRegistry::bind<Lid>(std::string(lid.linkage));
  rt::ClassRegistry::bind<Gate>(std::string(items::kGateLinkage));
  rt::ClassRegistry::bind<ItemHolder>(std::string(items::kHolderLinkage));
  for (const puzzles::DialLock& lock : puzzles::kDialLocks) rt::ClassRegistry::bind<DialLock>(std::string(lock.linkage));
  rt::ClassRegistry::bind<DialLock>(std::string(puzzles::kDrawerCopy.linkage));
  for (const puzzles::Sequence& s : puzzles::kSequences) rt::ClassRegistry::bind<SequencePanel>(std::string(s.linkage));
  // The kind test sits in the loop condition, so a sequence of another kind binds no buttons. The
  // name depends on k alone, so two such sequences share their button names.
  for (const puzzles::Sequence& s : puzzles::kSequences)
    for (int k = 1; s.kind == puzzles::Sequence::Kind::PressedButtons && k <= s.buttons; ++k)
      rt::ClassRegistry::bind<SequenceButton>(puzzles::pressedButtonLinkage(k));
  rt::ClassRegistry::bind<LampPanel>(std::string(puzzles::kLampPanel.linkage));
  rt::ClassRegistry::bind<LightChaser>(std::string(puzzles::kLampPanel.chaserLinkage));
  rt::ClassRegistry::bind<SlidePuzzle>(std::string(puzzles::kSlide.linkage));
  rt::ClassRegistry::bind<SlidePuzzle>(std::string(puzzles::kSlide.copyLinkage));
  // The key "play" is bound as "Caption_play"; the prefix decides which caption class a clip gets.
  for (std::string_view key : kCaptionKeys) rt::ClassRegistry::bind<LanguageClip>("Caption_" + std::string(key));
  for (std::string_view key : kLateCaptionKeys)
    rt::ClassRegistry::bind<DelayedLanguageClip>("LateCaption_" + std::string(key));
}

}  // namespace qh::levelone
