/*
 * Connects the settings buttons to the shell, which owns the switches; the dialog only mirrors
 * them as icon frames. Apart from close, the handlers find the shell, take the input lock, play
 * the click and then act. Nothing here watches the switches, so refreshIcons() has to be called
 * when they change elsewhere.
 */
#include "shell/screens/SettingsDialog.h"

#include "shell/GameShell.h"
#include "shell/ShellWiring.h"
#include "shell/screens/LanguageDialog.h"

namespace qh {

void SettingsDialog::onConstruct() {
  auto bind = [this](const char* name, void (SettingsDialog::*m)(const rt::PointerEvent*)) {
    listenClick(childNamed(name).get(), handlerOf(this, m));
  };
  bind("close_btn", &SettingsDialog::app_settingclsbtn_fun);
  bind("set_lang_btn", &SettingsDialog::app_settinglangbtn_fun);
  bind("set_music_btn", &SettingsDialog::app_settingmusicbtn_fun);
  bind("set_sfx_btn", &SettingsDialog::app_settingsfxbtn_fun);
  bind("contacustbtn", &SettingsDialog::app_setting_contacustbtn_fun);
  bind("rateusbtn", &SettingsDialog::app_setting_rateustbtn_fun);
  refreshIcons();
}

// The icon is a child of the button and not of the dialog, hence the lookup in two steps; if
// either is missing, nothing changes.
void SettingsDialog::showIcon(const char* toggle, bool on) {
  auto button = childAs<rt::Group>(toggle);
  if (!button) return;
  if (auto icon = button->childAs<rt::Clip>("symbol_mc")) icon->jump(rt::FrameNo{on ? 1 : 2}, rt::After::Stop);
}

void SettingsDialog::refreshIcons() {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // Runs the shell's language routine for this dialog too, so one call updates labels and icons.
  shell->settinglanguagestatus();
  showIcon("set_sfx_btn", shell->main_effctsound);
  showIcon("set_music_btn", shell->main_bgsoundon);
}

void SettingsDialog::app_settingclsbtn_fun(const rt::PointerEvent*) { closeWithClick(*this); }

void SettingsDialog::app_settinglangbtn_fun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  // A LanguageDialog is also refreshed, so that its marks match the current language; a node of
  // another type can only be shown.
  if (auto* lang = dynamic_cast<LanguageDialog*>(shell->nodeAt("mcLang"))) {
    lang->setShown(true);
    lang->refresh();
  } else {
    shell->setShownAt("mcLang", true);
  }
}

void SettingsDialog::app_settingmusicbtn_fun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  shell->main_bgsoundon = !shell->main_bgsoundon;
  // copyToRecord is given only the field's name, so it has to follow the flip and come before the
  // save.
  shell->copyToRecord("main_bgsoundon");
  shell->saveMainData();
  showIcon("set_music_btn", shell->main_bgsoundon);
  // Called after the flip, so the shell already holds the new switch value.
  shell->soundreset();
}

void SettingsDialog::app_settingsfxbtn_fun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  ShellInputLock lock(*shell);
  // The click comes before the switch: turning effects off still clicks,
  // turning them on is silent.
  shell->app_clickplay_sound();
  shell->main_effctsound = !shell->main_effctsound;
  shell->copyToRecord("main_effctsound");
  shell->saveMainData();
  showIcon("set_sfx_btn", shell->main_effctsound);
  shell->soundreset();
}

void SettingsDialog::app_setting_contacustbtn_fun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // The lock lives to the end of the function, so it is still held while the contact action runs.
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  shell->app_contacustbtn_fun();
}

void SettingsDialog::app_setting_rateustbtn_fun(const rt::PointerEvent*) {
  GameShell* shell = GameShell::of(this);
  if (!shell) return;
  // As with the contact button, the lock covers the rating call and not just the click.
  ShellInputLock lock(*shell);
  shell->app_clickplay_sound();
  shell->app_rateustbtn_fun();
}

}  // namespace qh
