/*
 * Implements closing through state that copies share: close() sets the flag before it runs the
 * moved-out handlers, so a handler registered meanwhile runs at once.
 */
#include "runtime/core/LifeToken.h"

namespace rt {

LifeToken LifeToken::make() {
  LifeToken t;
  t.state_ = std::make_shared<State>();
  return t;
}

void LifeToken::close() {
  if (!state_ || state_->closed) return;
  state_->closed = true;
  auto handlers = std::move(state_->onClose);
  state_->onClose.clear();
  for (auto& h : handlers)
    if (h) h();
}

void LifeToken::onClose(std::function<void()> fn) {
  if (!state_ || !fn) return;
  if (state_->closed) {
    fn();
    return;
  }
  state_->onClose.push_back(std::move(fn));
}

}  // namespace rt
