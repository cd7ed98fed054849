// The button sequences of level 1 and the lamp panel with its light chaser.
#include "level_one/LevelOneSequences.h"

#include <charconv>


namespace qh::levelone {

namespace {

using Kind = puzzles::Sequence::Kind;

// A button's number is its name without the leading "s"; 0 for any other name.
int buttonNumber(const rt::Node* node) {
  if (!node || node->name().size() < 2 || node->name()[0] != 's') return 0;
  const std::string& name = node->name();
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  return ec == std::errc{} && end == name.data() + name.size() ? n : 0;
}

}  // namespace

// --- the sequence panels --------------------------------------------------------------------

void SequencePanel::onConstruct() {
  const rt::SymbolDesc* sym = symbol();
  row_ = sym ? puzzles::sequenceLinked(sym->linkage) : nullptr;
  if (!row_ || frameCount() < 2) return;
  setFrameScript(rt::FrameIdx{0}, [this] { arm(); });
  setFrameScript(lastIdx(), [this] { opened(); });
}

std::shared_ptr<rt::Clip> SequencePanel::button(int k) const { return childAs<rt::Clip>("s" + std::to_string(k)); }

// The progress clip shows the progress, its empty first frame at 0.
void SequencePanel::showLoader(int progress) {
  loader_ = progress;
  if (auto loader = childAs<rt::Clip>("loadermc")) loader->jump(rt::FrameNo{progress > 0 ? progress : 1}, rt::After::Stop);
}

void SequencePanel::arm() {
  halt();
  unlockLevel();
  cont_ = 1;
  loader_ = 0;
  const bool pressed = row_->kind == Kind::PressedButtons;
  if (holds(puzzles::solved(row_->progress))) {
    jump(rt::FrameNo{frameCount()}, rt::After::Stop);
    if (pressed) showLoader(puzzles::kLoaderFrames);
    return;
  }
  if (pressed) showLoader(0);
  for (int k = 1; k <= row_->buttons; ++k) {
    auto b = button(k);
    if (!b) continue;
    b->setButtonMode(true);
    b->jump(rt::FrameNo{1}, rt::After::Stop);
    b->listen(rt::PointerKind::Tap, rt::bindHandler(this, &SequencePanel::clickFun));
  }
}

void SequencePanel::unlightAll() {
  for (int k = 1; k <= row_->buttons; ++k)
    if (auto b = button(k)) b->jump(rt::FrameNo{1}, rt::After::Stop);
}

void SequencePanel::clickFun(rt::PointerEvent& e) {
  rt::Clip* b = e.current ? e.current->asClip() : nullptr;
  const int k = buttonNumber(b);
  if (!b || k == 0) return;
  const bool pressed = row_->kind == Kind::PressedButtons;
  // The pressed buttons wait for their clue: until then a press is nothing.
  if (pressed && !holds(row_->prerequisite)) return;
  playsound("but2");
  b->jump(rt::FrameNo{2}, pressed ? rt::After::Play : rt::After::Stop);
  // After a complete answer there is no entry left to match: any press starts over.
  const bool right = cont_ <= row_->presses && row_->answer[static_cast<std::size_t>(cont_)] == k;
  if (right) {
    ++cont_;
    if (pressed) showLoader(loader_ + 2);
  } else {
    // A wrong press is no first press of the next try, even on the first button.
    cont_ = 1;
    if (pressed)
      showLoader(0);
    else
      unlightAll();
  }
  if (right && cont_ == row_->presses + 1) checkFun();
}

void SequencePanel::disarm() {
  for (int k = 1; k <= row_->buttons; ++k) {
    if (auto b = button(k)) {
      b->unlisten(rt::PointerKind::Tap, rt::HandlerKey::member(this, &SequencePanel::clickFun));
      b->setButtonMode(false);
    }
  }
}

// Lit buttons test their prerequisite only now: without it the lit answer
// stays until the next press starts over.
void SequencePanel::checkFun() {
  if (!holds(row_->prerequisite)) return;
  lockLevel();
  disarm();
  setFlag(puzzles::solved(row_->progress));
  later(row_->delayMs, &SequencePanel::reveal);
}

void SequencePanel::reveal() { jump(rt::FrameNo{2}, rt::After::Play); }

void SequencePanel::opened() {
  halt();
  unlockLevel();
  hideTaken(row_->reward);
}

void SequenceButton::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] { halt(); });
}

// --- the lamp panel -------------------------------------------------------------------------

void LampPanel::onConstruct() {
  setFrameScript(rt::FrameIdx{0}, [this] {
    halt();
    if (auto chaser = childAs<rt::Clip>("triger")) {
      chaser->setButtonMode(true);
      chaser->listen(rt::PointerKind::Tap, rt::bindHandler(this, &LampPanel::trigerfun));
    }
  });
}

void LampPanel::trigerfun() {
  auto chaser = childAs<rt::Clip>("triger");
  if (!chaser) return;
  chaser->stepForward();
  if (chaser->frame().n == puzzles::kLampPanel.solvedAt) setFlag(puzzles::solved(puzzles::kLampPanel.progress));
}

void LightChaser::onConstruct() {
  const int last = frameCount();
  if (last < 2) return;
  setFrameScript(rt::FrameIdx{0}, [this] {
    halt();
    light(1);
  });
  for (int k = 2; k < last; ++k) setFrameScript(rt::FrameIdx{k - 1}, [this, k] { light(k); });
  setFrameScript(rt::FrameIdx{last - 1}, [this] { jump(rt::FrameNo{1}, rt::After::Stop); });
}

void LightChaser::light(int lamp) {
  rt::Group* panel = parent() ? parent()->asGroup() : nullptr;
  if (!panel) return;
  for (int k = 1; k <= puzzles::kLampPanel.lamps; ++k)
    if (auto s = panel->childAs<rt::Clip>("s" + std::to_string(k))) s->jump(rt::FrameNo{k == lamp ? 2 : 1}, rt::After::Stop);
}

}  // namespace qh::levelone
