#pragma once
// LanguageDialog (`mcLang`): twenty language buttons `l1` to `l20` (frame 1
// normal, frame 2 selected), the caption `select_lang_txt` showing the
// chosen language, and close. A pick is saved at once; the screens are
// relabelled only when the dialog closes. The marks follow the saved
// language whenever the dialog is shown.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class LanguageDialog : public rt::Clip {
public:
  // Marks the button of the current language and moves the caption to it.
  void refresh();

  void langbtnfun_sel(const rt::PointerEvent* e);
  void langclsbtnfun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;

private:
  void markSelected(int k);
};

}  // namespace qh
