/*
 * Turns a tap on a language button into an index into main_LanguageArray, stores the name found
 * there in the shell and saves it. The shell's main_languge is the one source for the marks:
 * refresh() looks up the selected button from it, so it has to run again after that value changes
 * elsewhere.
 */
#include "shell/screens/LanguageDialog.h"

#include <charconv>
#include <string>

#include "shell/GameShell.h"
#include "shell/LanguageTable.h"
#include "shell/ShellWiring.h"

namespace qh {

void LanguageDialog::onConstruct() {
  halt();
  for (int k = 1; k <= 20; ++k)
    listenClick(childNamed("l" + std::to_string(k)).get(), handlerOf(this, &LanguageDialog::langbtnfun_sel));
  listenClick(childNamed("close_btn").get(), handlerOf(this, &LanguageDialog::langclsbtnfun));
  refresh();
}

// Sets every button, so the old mark goes without being remembered; a k of 0 clears them all.
void LanguageDialog::markSelected(int k) {
  for (int i = 1; i <= 20; ++i)
    if (auto button = childAs<rt::Clip>("l" + std::to_string(i)))
      button->jump(rt::FrameNo{i == k ? 2 : 1}, rt::After::Stop);
}

void LanguageDialog::refresh() {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // A saved name that is not in the table marks nothing and leaves the
  // caption as it is.
  int k = languageIndex(shell->main_languge);
  markSelected(k);
  if (k != 0) shell->localise(childNamed("select_lang_txt").get());
}

void LanguageDialog::langbtnfun_sel(const rt::PointerEvent* e) {
  GameShell* shell = GameShell::of(this);
  if (!shell || !e || !e->current) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  const std::string& name = e->current->name();
  int k = 0;
  // Parsing starts after the first character, so "l12" gives 12. Without digits there, k stays 0
  // and the range check drops the tap.
  if (name.size() > 1) std::from_chars(name.data() + 1, name.data() + name.size(), k);
  if (k < 1 || k > 20) return;
  markSelected(k);
  // The array is indexed by the button number itself, with no shift to base 0.
  shell->main_languge = std::string(main_LanguageArray[static_cast<std::size_t>(k)]);
  shell->langvar = shell->main_languge;
  // Both fields are copied to the record before the save below.
  shell->copyToRecord("main_languge");
  shell->copyToRecord("langvar");
  shell->localise(childNamed("select_lang_txt").get());
  shell->saveMainData();
}

void LanguageDialog::langclsbtnfun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  setShown(false);
  // Set on every close, with or without a pick, and saved before the screens are relabelled.
  shell->tmpmain_languge = 1;
  shell->copyToRecord("tmpmain_languge");
  shell->saveMainData();
  shell->settinglanguagestatus();
  shell->storelanguagestatus();
  shell->appfrontlanguagestatus();
  shell->levelsgamelanguagestatus();
}

}  // namespace qh
