#include "level_one/LevelOneClasses.h"

#include <string>

#include "level_one/LevelOneClips.h"
#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneItems.h"
#include "level_one/LevelOneProps.h"
#include "level_one/LevelOneScenes.h"
#include "runtime/movie/ClassRegistry.h"

namespace qh::levelone {

void registerLevelOneClasses() {
  rt::ClassRegistry::bind<LevelOneDocument>(std::string(LevelOneDocument::kLinkName));
  for (int room = 1; room <= scenes::kChainRooms; ++room)
    rt::ClassRegistry::bind<HotspotFlasher>(std::string(kFlasherLinkNames[room]));
  rt::ClassRegistry::bind<OneShotClip>("OneShotClip");
  rt::ClassRegistry::bind<LoopingButtonClip>("LoopingButtonClip");
  for (const items::Target& t : items::kTargets) {
    if (t.kind == items::Target::Kind::DropTarget) {
      rt::ClassRegistry::bind<DropTarget>(std::string(t.linkage));
      continue;
    }
    rt::ClassRegistry::bind<SlotPanel>(std::string(t.linkage));
    for (int k = 1; k <= t.hitCount(); ++k) rt::ClassRegistry::bind<PanelSlot>(items::panelSlotLinkage(t, k));
  }
  for (const items::Lid& lid : items::kLids) rt::ClassRegistry::bind<Lid>(std::string(lid.linkage));
  rt::ClassRegistry::bind<Gate>(std::string(items::kGateLinkage));
  rt::ClassRegistry::bind<ItemHolder>(std::string(items::kHolderLinkage));
  for (std::string_view key : kCaptionKeys) rt::ClassRegistry::bind<LanguageClip>("Caption_" + std::string(key));
  for (std::string_view key : kLateCaptionKeys)
    rt::ClassRegistry::bind<DelayedLanguageClip>("LateCaption_" + std::string(key));
}

}  // namespace qh::levelone
