/*
 * Turns a press or a tap on the art into a thumb position, and that position into a fraction
 * passed to the callback. A press on the thumb starts a drag and adds move and release listeners
 * to the stage, which stay until endDrag() removes them. Both paths end in report(), which
 * measures where the thumb is now, so range() is worked out afresh each time and nothing about the
 * geometry is cached.
 */
#include "runtime/display/ScrollControl.h"

#include <algorithm>
#include <vector>

#include "runtime/display/Drag.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

// Which control each art group has.
std::vector<std::pair<std::weak_ptr<Group>, std::weak_ptr<ScrollControl>>>& registry() {
  // Both sides are weak, so the table keeps neither art nor control alive; entries whose art is
  // gone are dropped during the next attach().
  static std::vector<std::pair<std::weak_ptr<Group>, std::weak_ptr<ScrollControl>>> r;
  return r;
}

HandlerKey keyFor(const ScrollControl* c, const char* what) { return HandlerKey::named(what, c); }

}  // namespace

std::shared_ptr<ScrollControl> ScrollControl::attach(const std::shared_ptr<Group>& art,
                                                     std::function<void(double)> onFraction) {
  if (!art || !art->childNamed("track") || !art->childNamed("thumb")) return nullptr;
  auto& reg = registry();
  for (auto it = reg.begin(); it != reg.end();) {
    auto a = it->first.lock();
    if (!a) {
      it = reg.erase(it);
      continue;
    }
    if (a == art) {
      // The old control must let go first, or both would answer the same press.
      if (auto old = it->second.lock()) old->detach();
      it = reg.erase(it);
      continue;
    }
    ++it;
  }
  auto c = std::shared_ptr<ScrollControl>(new ScrollControl());
  c->art_ = art;
  c->onFraction_ = std::move(onFraction);
  c->attached_ = true;
  Range r;
  if (c->range(r)) c->placeThumbTop(r.top);
  c->fraction_ = 0;
  // The handlers own the control while the control holds the art weakly, so the two form no
  // ownership cycle.
  art->listen(PointerKind::Press, {keyFor(c.get(), "scroll.press"), [c](PointerEvent& e) { c->onPress(e); }});
  art->listen(PointerKind::Tap, {keyFor(c.get(), "scroll.tap"), [c](PointerEvent& e) { c->onTap(e); }});
  reg.push_back({art, c});
  return c;
}

void ScrollControl::detach() {
  if (!attached_) return;
  // Cleared first, so a press or tap that still arrives is ignored and a second detach() does
  // nothing.
  attached_ = false;
  endDrag();
  if (auto art = art_.lock()) {
    art->unlisten(PointerKind::Press, keyFor(this, "scroll.press"));
    art->unlisten(PointerKind::Tap, keyFor(this, "scroll.tap"));
  }
}

bool ScrollControl::range(Range& r) const {
  auto art = art_.lock();
  if (!art) return false;
  auto track = art->childNamed("track"), thumb = art->childNamed("thumb");
  if (!track || !thumb) return false;
  Rect tb = boundsIn(*track, art.get()), hb = boundsIn(*thumb, art.get());
  r.top = tb.y;
  // How far the thumb's top can travel: a track 200 high and a thumb 40 high give 160. A thumb
  // taller than its track gives 0, not a negative span.
  r.span = std::max(0.0, tb.h - hb.h);
  // The thumb's y is its origin, which need not be its top edge: with the origin at the middle of
  // a thumb 40 high this is 20.
  r.originOffset = thumb->y() - hb.y;
  return true;
}

void ScrollControl::placeThumbTop(double top) {
  auto art = art_.lock();
  if (!art) return;
  if (auto thumb = art->childNamed("thumb")) {
    Range r;
    if (range(r)) thumb->setY(std::clamp(top, r.top, r.top + r.span) + r.originOffset);
  }
}

void ScrollControl::report() {
  auto art = art_.lock();
  Range r;
  if (!art || !range(r)) return;
  auto thumb = art->childNamed("thumb");
  // With top 0, span 160 and offset 20, a thumb at y 100 gives (100 - 20 - 0) / 160 = 0.5. A span
  // of 0 reports 0 instead of dividing by it.
  double f = r.span > 0 ? std::clamp((thumb->y() - r.originOffset - r.top) / r.span, 0.0, 1.0) : 0.0;
  if (f == fraction_) return;
  // Stored before the call, so a callback that reads fraction() sees the new value.
  fraction_ = f;
  if (onFraction_) onFraction_(f);
}

void ScrollControl::onPress(PointerEvent& e) {
  auto art = art_.lock();
  if (!art || !attached_) return;
  auto thumb = art->childNamed("thumb");
  Range r;
  if (!thumb || !range(r)) return;
  Point p = fromStage(*art, {e.stageX, e.stageY});
  Rect hb = boundsIn(*thumb, art.get());
  if (!(p.x >= hb.x && p.x < hb.right() && p.y >= hb.y && p.y < hb.bottom())) return;
  StageRoot* stage = art->stage();
  if (!stage) return;
  // The thumb's origin stays on its column and inside the track.
  Drag::begin(thumb, Grip::KeepOffset, DragLimits{thumb->x(), r.top + r.originOffset, 0, r.span});
  auto self = shared_from_this();
  stage->listen(PointerKind::Move, {keyFor(this, "scroll.move"), [self](PointerEvent& ev) { self->onStageMove(ev); }});
  stage->listen(PointerKind::Release,
                {keyFor(this, "scroll.release"), [self](PointerEvent& ev) { self->onStageRelease(ev); }});
  // Remembered so that endDrag() can remove the stage listeners even when the art has left the
  // stage by then.
  dragStage_ = std::static_pointer_cast<Group>(stage->self());
}

void ScrollControl::onStageMove(PointerEvent&) {
  auto art = art_.lock();
  // The drag was ended or taken over elsewhere, so the listeners go without a report.
  if (!art || Drag::current() != art->childNamed("thumb").get()) {
    endDrag();
    return;
  }
  report();
}

void ScrollControl::onStageRelease(PointerEvent&) {
  report();
  endDrag();
}

void ScrollControl::endDrag() {
  auto art = art_.lock();
  // A drag of some other node is left running.
  if (art && Drag::current() && Drag::current() == art->childNamed("thumb").get()) Drag::end();
  if (auto s = dragStage_.lock()) {
    s->unlisten(PointerKind::Move, keyFor(this, "scroll.move"));
    s->unlisten(PointerKind::Release, keyFor(this, "scroll.release"));
  }
  dragStage_.reset();
}

void ScrollControl::onTap(PointerEvent& e) {
  auto art = art_.lock();
  if (!art || !attached_) return;
  auto track = art->childNamed("track"), thumb = art->childNamed("thumb");
  Range r;
  if (!track || !thumb || !range(r)) return;
  Point p = fromStage(*art, {e.stageX, e.stageY});
  Rect tb = boundsIn(*track, art.get()), hb = boundsIn(*thumb, art.get());
  bool onTrack = p.x >= tb.x && p.x < tb.right() && p.y >= tb.y && p.y < tb.bottom();
  bool onThumb = p.x >= hb.x && p.x < hb.right() && p.y >= hb.y && p.y < hb.bottom();
  if (!onTrack || onThumb) return;
  // A tap at 100 with a thumb 40 high asks for top 80; near the ends of the track placeThumbTop()
  // clamps it.
  placeThumbTop(p.y - hb.h / 2);
  report();
}

}  // namespace rt
