/*
 * Displays load progress and hands its two buttons' events straight to the shell, adding no lock
 * or click sound. Construction lets taps through the text and the hint, shows 0 per cent, wires
 * the buttons and stops the panel.
 */
#include "shell/screens/LevelDownloadPanel.h"

#include <algorithm>
#include <string>

#include "runtime/display/TextBox.h"
#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void LevelDownloadPanel::onConstruct() {
  // The texts lie over the panel's buttons' surroundings only as art; taps
  // on them must not stop at them.
  if (auto txt = childAs<rt::Interactive>("Progess_txt")) txt->setTakesPointer(false);
  if (auto hint = childAs<rt::Group>("Check_internetmc")) {
    // The loop reaches the hint's direct children only, and the cast skips those that are not
    // interactive.
    for (std::size_t i = 0; i < hint->childCount(); ++i)
      if (auto* c = dynamic_cast<rt::Interactive*>(hint->childAt(i).get())) c->setTakesPointer(false);
  }
  showPercent(0);
  listenClick(childNamed("Homebtn").get(), handlerOf(this, &LevelDownloadPanel::homeTapped));
  listenClick(childNamed("Refresh_btn").get(), handlerOf(this, &LevelDownloadPanel::refreshTapped));
  halt();
}

void LevelDownloadPanel::showPercent(int percent) {
  // Clamping comes first so that text and bar agree: 130 gives "100%" and frame 100, while -5
  // gives "0%" and frame 1, as there is no frame 0.
  percent = std::clamp(percent, 0, 100);
  GameShell::setTextOf(childNamed("Progess_txt").get(), std::to_string(percent) + "%");
  if (auto bar = childAs<rt::Clip>("Progess_bar")) bar->jump(rt::FrameNo{std::max(percent, 1)}, rt::After::Stop);
}

void LevelDownloadPanel::homeTapped(const rt::PointerEvent* e) {
  if (GameShell* shell = GameShell::of(this)) shell->server_homebtnfun(e);
}

void LevelDownloadPanel::refreshTapped(const rt::PointerEvent* e) {
  if (GameShell* shell = GameShell::of(this)) shell->serverRefreshfunLoaded(e);
}

}  // namespace qh
