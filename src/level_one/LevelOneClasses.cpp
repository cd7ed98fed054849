#include "level_one/LevelOneClasses.h"

#include <string>

#include "level_one/LevelOneClips.h"
#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneScenes.h"
#include "runtime/movie/ClassRegistry.h"

namespace qh::levelone {

void registerLevelOneClasses() {
  rt::ClassRegistry::bind<LevelOneDocument>(std::string(LevelOneDocument::kLinkName));
  for (int room = 1; room <= scenes::kChainRooms; ++room)
    rt::ClassRegistry::bind<HotspotFlasher>(std::string(kFlasherLinkNames[room]));
  rt::ClassRegistry::bind<OneShotClip>("OneShotClip");
  rt::ClassRegistry::bind<LoopingButtonClip>("LoopingButtonClip");
  for (std::string_view key : kCaptionKeys) rt::ClassRegistry::bind<LanguageClip>("Caption_" + std::string(key));
  for (std::string_view key : kLateCaptionKeys)
    rt::ClassRegistry::bind<DelayedLanguageClip>("LateCaption_" + std::string(key));
}

}  // namespace qh::levelone
