// Fuzz target: a whole movie file, as a fetched or bundled movie reaches the
// app. Bytes that load (container, manifest, images, sounds) are built into
// a tree on a stage, every frame of the document is entered (each frame
// builds its own children) and the clips play for a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/movie/Movie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::MovieLoadOptions options;
  options.documentClass = rt::DocumentClass::Ignore;
  auto movie = rt::Movie::fromBytes(std::span<const uint8_t>(data, size), options);
  if (!movie) return 0;

  rt::Runtime& runtime = rt::Runtime::resetVirtual();
  auto stage = std::make_shared<rt::StageRoot>();
  rt::attachStageToRuntime(stage);
  rt::NodePtr root = movie.value()->buildRoot(stage.get());
  if (rt::Clip* clip = root ? root->asClip() : nullptr) {
    for (int f = 1; f <= clip->frameCount() && f <= 64; ++f) clip->jump(rt::FrameNo{f}, rt::After::Stop);
    clip->run();
  }
  runtime.step(200);
  if (root) {
    stage->take(*root);
    root->discard();
  }
  rt::Runtime::resetVirtual();
  return 0;
}
