#pragma once
// The private state of GameShell that its .cpp files share.
#include <memory>

#include "runtime/movie/Library.h"
#include "runtime/sound/Mixer.h"
#include "shell/GameShell.h"

namespace qh {

struct GameShell::Impl {
  ShellOptions options;
  bool started = false;
  bool homeSetUp = false;
  bool levelMapSetUp = false;
  // The click sound of shell buttons, made by the home screen's set-up.
  std::shared_ptr<const rt::SoundAsset> clickSound;
  std::shared_ptr<const rt::Library> library;
};

}  // namespace qh
