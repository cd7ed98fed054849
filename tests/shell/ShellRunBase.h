#pragma once
// What every headless run of the built shell movie in the shell's tests
// shares: the harness and its stage, the shell started on it, and reading
// and tapping its children by their dotted paths. Each test folder's run
// class adds its own start-up (services, options) and its own checks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/backend/headless/Harness.h"
#include "runtime/backend/headless/Inject.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/TextBox.h"
#include "shell/ShellStart.h"

namespace qh::test {

class ShellRunBase {
public:
  ShellRunBase(const ShellRunBase&) = delete;
  ShellRunBase& operator=(const ShellRunBase&) = delete;

  bool ok() const { return shell_ != nullptr; }
  GameShell& shell() { return *shell_; }
  rt::headless::Harness& h() { return h_; }
  rt::Node* node(std::string_view path) { return shell_->nodeAt(path); }
  bool shown(std::string_view path) {
    rt::Node* n = node(path);
    return n && n->shown();
  }
  std::string text(std::string_view path) {
    auto* t = dynamic_cast<rt::TextBox*>(node(path));
    return t ? t->text() : "<none>";
  }
  int frame(std::string_view path) {
    auto* c = dynamic_cast<rt::Clip*>(node(path));
    return c ? c->frame().n : 0;
  }
  std::optional<std::string> label(std::string_view path) {
    auto* c = dynamic_cast<rt::Clip*>(node(path));
    return c ? c->labelHere() : std::nullopt;
  }
  // Taps the middle of a node's box on the stage, then lets a frame pass;
  // false when the node is missing.
  bool tapNode(rt::Node* n) {
    if (!n) return false;
    rt::Rect box = rt::boundsIn(*n, nullptr);
    rt::headless::tap(h_.stage(), box.x + box.w / 2, box.y + box.h / 2);
    h_.tick();
    return true;
  }
  bool tap(std::string_view path) { return tapNode(node(path)); }

protected:
  ShellRunBase() = default;
  ~ShellRunBase() = default;

  // Starts the built shell movie on the harness's stage; a shell that does
  // not start is a test failure, and ok() stays false.
  void start(ShellOptions options) {
    options.moviePath = QH_SHELL_MOVIE;
    auto started = startShell(h_.stage(), options);
    if (!started) {
      ADD_FAILURE() << started.error().reason;
      return;
    }
    shell_ = started.value();
  }

  // From the start screen to the level map, as a player gets there: the
  // loader bar runs out, its play button, the greeting language dialog
  // closed, the home screen's play button.
  void toLevelMap() {
    h_.step(20000);
    shell_->Appstart_last_playbtnfun();
    h_.tick();
    shell_->setShownAt("mcLang", false);
    shell_->app_playbtn_fun();
    h_.tick();
  }

  rt::headless::Harness h_;
  std::shared_ptr<GameShell> shell_;
};

}  // namespace qh::test
