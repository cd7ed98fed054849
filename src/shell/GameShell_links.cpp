// GameShell: the home-screen and level-map buttons, the links they open,
// the promotion counter, the settings and contact openers and the contact
// mail.
#include <string>

#include "shell/GameShell.h"
#include "shell/screens/CoinStoreDialog.h"
#include "shell/screens/SettingsDialog.h"

namespace qh {

// Answers the taps on the home-screen and level-map buttons by changing the screen, showing a
// panel or handing an address to openLink. The handlers lock input for their own scope and play
// the click sound first; promoappgameclickfun gets both through Gameapp_moregamebtn_fun. They
// ignore their event argument, which is why the services for hosted levels can call some of them
// with nullptr. stepHomePromoCounter and contactMailLink stand apart: one advances a saved
// counter, the other only builds a string.
void GameShell::app_playbtn_fun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  jump(std::string("App_Level_sel"), rt::After::Stop);
}

void GameShell::promoappgameclickfun(const rt::PointerEvent*) {
  rt::Clip* ads = clipAt("Adsmc");
  // Frames count from 1 and this index from 0, so frame 3 asks for link 2; without the clip it is
  // link 0.
  Gameapp_moregamebtn_fun(ads ? ads->frame().n - 1 : 0);
}

void GameShell::Gameapp_moregamebtn_fun(int GameAppNum) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  openLink(settings::promoLink(GameAppNum));
}

void GameShell::app_moregamebtn_fun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  openLink(std::string(settings::app_devidpage));
}

void GameShell::app_moregamebtn_fun1(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  rt::Clip* shown = clipAt("android_btn.android_admc");
  openLink(settings::promoLink(shown ? shown->frame().n : 0));
}

void GameShell::app_rateustbtn_fun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  openLink(settings::appStorePage());
}

void GameShell::app_storebtn_fun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  setShownAt("buystoremc", true);
  storelanguagestatus();
  // If the node is not a CoinStoreDialog only this status check is skipped; the store is still
  // shown and its coin text filled.
  if (auto* store = dynamic_cast<CoinStoreDialog*>(nodeAt("buystoremc"))) store->app_storebtnrestatuschck();
  setTextOf(nodeAt("buystoremc.coin_mc.txt"), std::to_string(tcoin));
}

void GameShell::app_settingbtn_fun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  if (auto* dialog = dynamic_cast<SettingsDialog*>(nodeAt("mcSetting"))) {
    dialog->setShown(true);
    dialog->refreshIcons();
  } else {
    // A node of another class can still be shown, but has no icons to refresh.
    setShownAt("mcSetting", true);
  }
  settinglanguagestatus();
}

void GameShell::app_contacustbtn_fun(const rt::PointerEvent*) {
  ShellInputLock lock(*this);
  app_clickplay_sound();
  setShownAt("contactuspageMc", true);
}

// Each step is saved at once, so the cycle does not depend on a later save. A stray 7 becomes 0,
// and the call after that gives 1.
int GameShell::stepHomePromoCounter() {
  // 0 and 3 lead to 1, 1 to 2, 2 to 3; a value the table has no entry for
  // becomes 0.
  switch (moregamespromo2) {
    case 0: moregamespromo2 = 1; break;
    case 1: moregamespromo2 = 2; break;
    case 2: moregamespromo2 = 3; break;
    case 3: moregamespromo2 = 1; break;
    default: moregamespromo2 = 0; break;
  }
  copyToRecord("moregamespromo2");
  saveMainData();
  return moregamespromo2;
}

std::string GameShell::contactMailLink() const {
  std::string link = "mailto:";
  link += settings::app_contactemail;
  // The first field of the link follows a question mark and the later one an ampersand, so a field
  // put in front of the subject has to swap these marks.
  link += "?subject=";
  link += settings::app_contactsubjectemail;
  link += "&body=";
  link += "\n";
  link += "Game         : ";
  link += settings::app_gamename;
  link += "\n";
  link += "App version  :";
  link += settings::app_versionstr;
  link += "\n";
  link += "Device OS :\n";
  link += "Device Manufacturer :\n";
  link += "Device Model Name :\n\n\n\n";
  link += "Hello KZP....\n";
  link += settings::app_contactbodyemail;
  link += "\n";
  return link;
}

}  // namespace qh
