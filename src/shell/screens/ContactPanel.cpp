/*
 * Routes the four link buttons through one handler that tells them apart by the name of the
 * clicked node, so another link needs both an entry in the list of names and a branch in the
 * handler. The close button has a handler of its own.
 */
#include "shell/screens/ContactPanel.h"

#include <string>

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"

namespace qh {

void ContactPanel::onConstruct() {
  for (const char* name : {"mail_btn", "twitter_btn", "fb_btn", "inst_btn"})
    listenClick(childNamed(name).get(), handlerOf(this, &ContactPanel::contactuspanelMcbtnfun));
  listenClick(childNamed("close_btn").get(), handlerOf(this, &ContactPanel::contactuspanelMc_closebtnfun));
}

void ContactPanel::contactuspanelMcbtnfun(const rt::PointerEvent* e) {
  GameShell* shell = GameShell::of(this);
  if (!shell || !e || !e->current) return;
  {
    // The inner block ends the lock before the link is opened, so it covers the click sound alone.
    ShellInputLock lock(*shell);
    shell->app_clickplay_sound();
  }
  const std::string& pressed = e->current->name();
  if (pressed == "mail_btn") shell->openLink(shell->contactMailLink());
  else if (pressed == "twitter_btn") shell->openLink(std::string(settings::app_contacttwitterpage));
  else if (pressed == "fb_btn") shell->openLink(std::string(settings::app_contactfbpage));
  else if (pressed == "inst_btn") shell->openLink(std::string(settings::app_contactinstagrampage));
}

void ContactPanel::contactuspanelMc_closebtnfun(const rt::PointerEvent*) { closeWithClick(*this); }

}  // namespace qh
