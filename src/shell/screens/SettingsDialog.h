#pragma once
// SettingsDialog (`mcSetting`): music and effects toggles (icons `symbol_mc`:
// frame 1 on, frame 2 off), a language button that opens the language
// dialog over it, contact and rate buttons, and close. Each toggle is saved
// at once. The icons follow the saved switches whenever the dialog opens,
// since the dialog is built before the save record is read.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class SettingsDialog : public rt::Clip {
public:
  void refreshIcons();

  void app_settingclsbtn_fun(const rt::PointerEvent* e);
  void app_settinglangbtn_fun(const rt::PointerEvent* e);
  void app_settingmusicbtn_fun(const rt::PointerEvent* e);
  void app_settingsfxbtn_fun(const rt::PointerEvent* e);
  void app_setting_contacustbtn_fun(const rt::PointerEvent* e);
  void app_setting_rateustbtn_fun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;

private:
  void showIcon(const char* toggle, bool on);
};

}  // namespace qh
