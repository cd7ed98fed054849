#pragma once
// LifeToken: a shared "still wanted" flag that ties timers, motions, probes
// and loads to an owner. A default-constructed token is the empty token: it
// never closes, so work registered with it runs as long as it is not
// cancelled. LifeToken::make() gives a live token; close() ends it for every
// copy, and work registered with it is then dropped without running.
// Closing is one-way and idempotent.

#include <functional>
#include <memory>
#include <vector>

namespace rt {

class LifeToken {
public:
  LifeToken() = default;
  static LifeToken make();

  // True for the empty token and for a live token that was not closed.
  bool alive() const { return !state_ || !state_->closed; }
  bool empty() const { return !state_; }
  void close();
  // Runs fn when the token closes (at once if it already has). Ignored by the
  // empty token, which never closes.
  void onClose(std::function<void()> fn);

  friend bool operator==(const LifeToken& a, const LifeToken& b) { return a.state_ == b.state_; }

private:
  struct State {
    bool closed = false;
    std::vector<std::function<void()>> onClose;
  };
  std::shared_ptr<State> state_;
};

}  // namespace rt
