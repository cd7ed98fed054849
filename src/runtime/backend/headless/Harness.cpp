#include "runtime/backend/headless/Harness.h"

#include "runtime/display/Drag.h"
#include "runtime/display/Find.h"
#include "runtime/system/AppEvents.h"

namespace rt::headless {

Harness::Harness() {
  // App events and the drag in progress are process-wide: a fresh harness
  // starts without the listeners and drag of an earlier one.
  Drag::end();
  AppEvents::reset();
  Runtime::resetVirtual();
  stage_ = std::make_shared<StageRoot>();
  stage_->setSize(StageRoot::kDesignWidth, StageRoot::kDesignHeight);
  attachStageToRuntime(stage_);
}

NodePtr Harness::find(std::string_view path) const { return findPath(*stage_, path); }

std::shared_ptr<Clip> Harness::clip(std::string_view path) const {
  return std::dynamic_pointer_cast<Clip>(find(path));
}

std::optional<int> Harness::frameOf(std::string_view path) const {
  auto c = clip(path);
  if (!c) return std::nullopt;
  return c->frame().n;
}

std::optional<std::string> Harness::labelOf(std::string_view path) const {
  auto c = clip(path);
  if (!c) return std::nullopt;
  return c->labelHere();
}

Value Harness::prop(std::string_view path, std::string_view key) const {
  auto n = find(path);
  return n ? n->propOr(key) : Value();
}

}  // namespace rt::headless
