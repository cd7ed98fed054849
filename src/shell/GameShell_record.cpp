// GameShell: the save record as the shell uses it.
#include "shell/GameShell.h"

namespace qh {

void GameShell::initmainshare() { loadOutcome = shareobjmain.initmainshare(*this); }

// A failed write is not reported: the values in memory stand and the next
// save writes them.
void GameShell::saveMainData() { (void)shareobjmain.saveMainData(); }

void GameShell::copyToRecord(std::string_view key) {
  if (const MainSaveKey* k = findMainSaveKey(key)) shareobjmain.data().set(k->name, k->get(*this));
}

}  // namespace qh
