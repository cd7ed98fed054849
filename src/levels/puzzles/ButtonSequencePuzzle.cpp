/*
 * Runs a press-in-order button puzzle on a view clip. enterView sets the progress clip and hangs
 * firstFrame and lastFrame on the clip as frame scripts; firstFrame arms the buttons, and press
 * compares the pressed number with the entry of state.frmarr at state.mccount. The press that
 * completes the array makes checkAnswer store the progress field, and that field, not the
 * counters, later steers enterView, firstFrame and lastFrame. Input locked in checkAnswer is given
 * back in lastFrame for the Reward and Nothing endings, so the clip must play through to its end.
 */
#include "levels/puzzles/ButtonSequencePuzzle.h"

#include "levels/puzzles/Kinds.h"

namespace qh::puzzles {

namespace {

bool sceneWithHints(const LevelController& c) {
  std::string here = c.gameMc ? c.gameMc->labelHere().value_or("") : "";
  return here.find("zoom") != std::string::npos || here.find("iner") != std::string::npos;
}

}  // namespace

ButtonSequencePuzzle::ButtonSequencePuzzle(LevelController& c, const ButtonSequenceSetup& setup)
    : PuzzleBase(c), setup_(setup) {
  // The leading 0 moves the first button to index 1, so an order of four entries gives an array of
  // five. checkAnswer compares mccount with this larger size.
  state.frmarr.assign(1, 0);
  state.frmarr.insert(state.frmarr.end(), setup.order.begin(), setup.order.end());
}

std::shared_ptr<rt::Clip> ButtonSequencePuzzle::loadClip() const {
  return c_.gameMc ? c_.gameMc->childAs<rt::Clip>("loadMc1") : nullptr;
}

std::shared_ptr<rt::Clip> ButtonSequencePuzzle::button(rt::Clip& clip, int i) const {
  return clip.childAs<rt::Clip>("q" + std::to_string(i));
}

void ButtonSequencePuzzle::showLoad(int frame) const {
  if (auto load = loadClip()) load->jump(rt::FrameNo{frame}, rt::After::Stop);
}

void ButtonSequencePuzzle::enterView() {
  if (!c_.gameMc) return;
  if (auto load = loadClip()) load->jump(rt::FrameNo{progress() >= 1 ? load->frameCount() : 1}, rt::After::Stop);
  attachScripts(c_.gameMc->childAs<rt::Clip>(setup_.clip));
}

void ButtonSequencePuzzle::attachScripts(const std::shared_ptr<rt::Clip>& clip) {
  if (!clip) return;
  // FrameIdx counts from 0 and FrameNo from 1, so the last frame is frameCount() - 1 here but
  // frameCount() in the jumps.
  clip->setFrameScript(rt::FrameIdx{0}, clipScript(clip, [](PuzzleBase& b, rt::Clip& c) {
                         static_cast<ButtonSequencePuzzle&>(b).firstFrame(c);
                       }));
  clip->setFrameScript(rt::FrameIdx{clip->frameCount() - 1}, clipScript(clip, [](PuzzleBase& b, rt::Clip& c) {
                         static_cast<ButtonSequencePuzzle&>(b).lastFrame(c);
                       }));
}

void ButtonSequencePuzzle::hintRule(bool show) const {
  if (sceneWithHints(c_)) showHintButton(c_, show);
}

void ButtonSequencePuzzle::firstFrame(rt::Clip& clip) {
  clip.halt();
  // The hint asks for exactly 1 while arming below accepts 1 or more: at 2 the buttons work but
  // the hint is hidden.
  hintRule(c_.intField(setup_.prerequisite) == 1);
  if (progress() >= 1) {
    clip.jump(rt::FrameNo{clip.frameCount()}, rt::After::Stop);
    return;
  }
  state.restart();
  const bool armed = c_.intField(setup_.prerequisite) >= 1;
  for (int i = 1; i <= setup_.buttons; ++i) {
    auto b = button(clip, i);
    if (!b) continue;
    b->jump(rt::FrameNo{1}, rt::After::Stop);
    b->setButtonMode(true);
    if (armed) b->listen(rt::PointerKind::Press, handler(this, &ButtonSequencePuzzle::press));
  }
}

void ButtonSequencePuzzle::press(rt::PointerEvent& e) {
  if (!e.current || !e.current->parent() || !e.current->parent()->asClip()) return;
  rt::Clip& clip = *e.current->parent()->asClip();
  state.mcnum = numberOf(e.current->name());
  auto pressed = button(clip, state.mcnum);
  if (!pressed) return;
  c_.playsound("click");
  const std::size_t at = static_cast<std::size_t>(state.mccount);
  // The size test comes first, so a count past the end makes the press wrong instead of reading
  // outside the array.
  const bool expected = at < state.frmarr.size() && state.frmarr[at] == state.mcnum;

  if (setup_.variant == SequenceVariant::Pulse) {
    pressed->jump(rt::FrameNo{2}, rt::After::Stop);
    // The clip may be gone before the pulse ends, so the callback holds it weakly and checks that
    // it is still on stage.
    std::weak_ptr<rt::Clip> weak = pressed;
    later(kButtonPulseMs, [weak] {
      if (auto b = weak.lock(); b && b->onStage()) b->jump(rt::FrameNo{1}, rt::After::Stop);
    });
  }
  // For LitPad, frame 1 means unlit. Pulse has already moved the button to frame 2 above, so the
  // frame test must not apply to it.
  const bool right = expected && (setup_.variant == SequenceVariant::Pulse || pressed->frame().n == 1);
  if (right) {
    ++state.mccount;
    state.mcload += 2;
    if (setup_.variant == SequenceVariant::LitPad) pressed->jump(rt::FrameNo{2}, rt::After::Stop);
    showLoad(state.mcload);
    checkAnswer(clip);
    return;
  }
  state.restart();
  showLoad(1);
  if (setup_.variant == SequenceVariant::LitPad)
    for (int i = 1; i <= setup_.buttons; ++i)
      if (auto b = button(clip, i)) b->jump(rt::FrameNo{1}, rt::After::Stop);
}

void ButtonSequencePuzzle::checkAnswer(rt::Clip& clip) {
  // mccount is the index of the next expected entry, so it equals the array size once the last
  // entry has been passed.
  if (static_cast<std::size_t>(state.mccount) != state.frmarr.size()) return;
  // The key must name the same object and method that firstFrame registered, or the handlers would
  // stay on during the delay.
  for (int i = 1; i <= setup_.buttons; ++i)
    if (auto b = button(clip, i))
      b->unlisten(rt::PointerKind::Press, rt::HandlerKey::member(this, &ButtonSequencePuzzle::press));
  c_.storeField(setup_.progress, rt::Value(1));
  c_.enablefalse();
  std::weak_ptr<rt::Clip> weak = std::static_pointer_cast<rt::Clip>(clip.self());
  later(kSequenceSolvedDelayMs, [weak] {
    if (auto c = weak.lock(); c && c->onStage()) c->jump(rt::FrameNo{2}, rt::After::Play);
  });
}

void ButtonSequencePuzzle::lastFrame(rt::Clip& clip) {
  clip.halt();
  hintRule(progress() == 0);
  switch (setup_.ending) {
    case SequenceEnding::Reward: {
      c_.enabletrue();
      rt::NodePtr reward = clip.childNamed("obj" + std::to_string(setup_.rewardItem));
      if (!reward) break;
      // A progress of 2 means the item is already taken, so a later visit hides it instead of
      // offering it again.
      if (progress() >= 2)
        reward->setShown(false);
      else
        c_.object_takenfun(reward, setup_.rewardItem, std::string(setup_.progress), 1);
      break;
    }
    case SequenceEnding::LevelEnd:
      endLevelAfter(c_, setup_.levelEndDelayMs);
      break;
    case SequenceEnding::Nothing:
      c_.enabletrue();
      break;
  }
}

}  // namespace qh::puzzles
