// GameShell: the home screen's set-up, relabelling after a language change
// and the node helpers the screens share.
#include <string>

#include "runtime/display/TextBox.h"
#include "shell/GameShell.h"
#include "shell/GameShellImpl.h"
#include "shell/ShellWiring.h"
#include "shell/screens/LanguageDialog.h"
#include "shell/screens/SettingsDialog.h"

namespace qh {

// The halt runs on every call, while everything after the homeSetUp check runs once per shell. A
// repeat call therefore cannot reset the state below, advance the banner or add the listeners a
// second time.
void GameShell::homeScreenSetup() {
  halt();
  if (impl_->homeSetUp) return;
  impl_->homeSetUp = true;

  IsUserConsentSetupCompleted = false;
  IsAdmobLoadCompleted = false;
  tmpearnnumber = 0;
  // Zero means that no countdown is running. giftnextdate, called at the end of this set-up,
  // cancels any other value as a live timer before it starts its own.
  gifttimerfuncall = 0;
  difftimeearn = 0;
  IWantToSeeVideoNow = false;
  NoNeedcoinchecksee = 0;
  IsCoinCheck = false;
  rewardadviewcoincollect = settings::rewardadviewcoincollect;
  makeClickSound();

  // The language dialog greets the player until it has been closed once.
  if (auto* lang = dynamic_cast<LanguageDialog*>(nodeAt("mcLang"))) {
    lang->setShown(tmpmain_languge == 0);
    if (lang->shown()) lang->refresh();
  }
  // mcLang is not in this list because its visibility has just been decided above.
  for (const char* dialog : {"mcSetting", "buystoremc", "gift_boxmc", "wait_gift", "coin_level", "coin_puzzle_skip",
                             "level_comingmc", "Exit_mc", "LoaderAnim", "internetmc", "contactuspageMc",
                             "moregamesMc"})
    setShownAt(dialog, false);

  // The banner shows the next promoted game on every run; the counter is on
  // disk before the banner shows it.
  if (rt::Clip* ads = clipAt("Adsmc")) {
    ads->halt();
    if (moregamespromo2 == 0) moregamespromo2 = 1;
    // The counter steps through the frames from 1 and wraps at the end. With 5 frames, a stored 3
    // gives 4, while a stored 5 gives 1; a stored 0 is first raised to 1 and so gives 2. A value
    // beyond the last frame also returns to 1, which keeps the jump in range if the banner has
    // fewer frames than before.
    moregamespromo2 = ads->frameCount() > moregamespromo2 ? moregamespromo2 + 1 : 1;
    copyToRecord("moregamespromo2");
    saveMainData();
    ads->jump(rt::FrameNo{moregamespromo2}, rt::After::Stop);
    localiseAt("Adsmc.mc");
  }

  // appfrontlanguagestatus repeats these captions for App_play, so a caption added here must be
  // added there too if it is to follow a language change.
  for (const char* caption : {"playbtn", "moregamebtn", "contacustbtn", "rateusbtn", "howtoplaybtn"})
    localiseAt(caption);
  setTextOf(nodeAt("coin_mc1.txt"), std::to_string(tcoin));

  listenPress(nodeAt("Adsmc"), handlerOf(this, &GameShell::promoappgameclickfun));
  listenClick(nodeAt("playbtn"), handlerOf(this, &GameShell::app_playbtn_fun));
  listenClick(nodeAt("android_btn"), handlerOf(this, &GameShell::app_moregamebtn_fun1));
  wireSharedButtons();

  app_maininit();
  giftnextdate();
}

void GameShell::wireSharedButtons() {
  // A tap on the number reaches the counter itself, which opens the store.
  if (auto* txt = dynamic_cast<rt::Interactive*>(nodeAt("coin_mc1.txt"))) txt->setTakesPointer(false);
  listenClick(nodeAt("moregamebtn"), handlerOf(this, &GameShell::app_moregamebtn_fun));
  listenClick(nodeAt("storebtn"), handlerOf(this, &GameShell::app_storebtn_fun));
  listenClick(nodeAt("coin_mc1"), handlerOf(this, &GameShell::app_storebtn_fun));
  listenClick(nodeAt("settingbtn"), handlerOf(this, &GameShell::app_settingbtn_fun));
  listenClick(nodeAt("contacustbtn"), handlerOf(this, &GameShell::app_contacustbtn_fun));
  listenClick(nodeAt("rateusbtn"), handlerOf(this, &GameShell::app_rateustbtn_fun));
}

void GameShell::settinglanguagestatus() {
  for (const char* caption : {"setting_txt", "set_lang_btn", "rateusbtn", "set_music_btn", "set_sfx_btn",
                              "contacustbtn"})
    localiseAt(std::string("mcSetting.") + caption);
}

void GameShell::storelanguagestatus() {
  for (const char* caption : {"gifttimer", "storetxt", "s1"}) localiseAt(std::string("buystoremc.") + caption);
}

// Relabels only the screen whose label the shell is on. With no label, or any other one, both
// comparisons are false and nothing changes.
void GameShell::appfrontlanguagestatus() {
  std::optional<std::string> screen = labelHere();
  if (screen == "App_play") {
    for (const char* caption : {"Adsmc.mc", "playbtn", "moregamebtn", "contacustbtn", "rateusbtn", "howtoplaybtn"})
      localiseAt(caption);
  } else if (screen == "App_Level_sel") {
    for (const char* caption : {"contacustbtn", "rateusbtn", "moregamebtn", "stagelevels.levelseltxt"})
      localiseAt(caption);
    levelselmoregamesapplangstatus();
  }
}

// Walks one child name per turn, starting at the shell, so an empty path gives the shell itself.
// For "coin_mc1.txt" it finds coin_mc1, then looks up txt inside it. A missing child, or a further
// name below a node that is not a group, gives null. The result is a bare pointer that does not
// keep the node alive.
rt::Node* GameShell::nodeAt(std::string_view dotted) const {
  const rt::Node* node = this;
  while (node && !dotted.empty()) {
    std::size_t dot = dotted.find('.');
    std::string_view name = dotted.substr(0, dot);
    auto* group = dynamic_cast<const rt::Group*>(node);
    node = group ? group->childNamed(name).get() : nullptr;
    dotted = dot == std::string_view::npos ? std::string_view() : dotted.substr(dot + 1);
  }
  return const_cast<rt::Node*>(node);
}

rt::Clip* GameShell::clipAt(std::string_view dotted) const { return dynamic_cast<rt::Clip*>(nodeAt(dotted)); }

// Null and nodes that are not clips are ignored, so localiseAt can be given paths the current
// screen lacks.
void GameShell::localise(rt::Node* node) const {
  auto* clip = dynamic_cast<rt::Clip*>(node);
  if (!clip) return;
  // A clip without that language's label keeps its frame; it still stops.
  if (!clip->jump(main_languge, rt::After::Stop)) clip->halt();
}

// A path that leads nowhere is skipped silently, so a misspelt name shows no error.
void GameShell::setShownAt(std::string_view dotted, bool shown) const {
  if (rt::Node* n = nodeAt(dotted)) n->setShown(shown);
}

void GameShell::setTextOf(rt::Node* box, const std::string& text) {
  if (auto* t = dynamic_cast<rt::TextBox*>(box)) t->setText(text);
}

}  // namespace qh
