#pragma once
// The form the two coin dialogs share (the level unlock and the puzzle
// skip): frame 1 asks for confirmation (`btn1` yes, `btn2` no), frame 2 says
// the coins are not enough (`earncoin_btn` to the store, `watchad_btn` a
// rewarded video); `close_btn` is on both. The dialogs keep their own
// handlers; this holds what they do alike.
#include "runtime/display/Clip.h"

namespace qh {

class GameShell;

namespace coinform {

constexpr int kConfirm = 1;
constexpr int kNotEnough = 2;

// The handlers one dialog binds to the form's buttons.
struct Buttons {
  rt::Handler close, confirm, store, watch;
};

// Stops the dialog and binds the buttons of the frame it shows; binding
// again on a later entry adds nothing.
void wire(rt::Clip& dialog, const Buttons& buttons);
// Shows the dialog on `frame`, wired, with that frame's captions on the
// current language.
void show(rt::Clip& dialog, int frame, const Buttons& buttons);
// Close and "no": the click, then the dialog hides.
void close(rt::Clip& dialog);
// "Not enough" -> store: the dialog hides and the store opens (the store
// takes the input lock and plays the click itself).
void toStore(rt::Clip& dialog);
// "Not enough" -> video: the loading overlay, the click, a reachability
// probe and a rewarded advert for the dialog's price.
void watchVideo(rt::Clip& dialog, int need);

}  // namespace coinform
}  // namespace qh
