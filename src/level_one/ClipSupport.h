#pragma once
// LevelClip: the base of level 1's prop and puzzle clips. It reaches the
// level's Data, input lock, sound and life from inside the level document,
// hides rewards once taken, and runs delays that outlive the clip's view
// but not its level.
//
// A clip finds its level document by its ancestors and remembers it, so a
// delay or tween that ends after the player has left the clip's view (the
// clip then stands off the stage) still sets the level's flags. A clip that
// never stood in a level document (a test's loose clip) finds no Data:
// every call then does nothing.

#include <memory>
#include <string>

#include "level_one/LevelOneDocument.h"
#include "level_one/LevelOneScenes.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Clip.h"

namespace qh::levelone {

class LevelClip : public rt::Clip {
protected:
  // The level document the clip stands in, or stood in last; null when none.
  LevelOneDocument* level() const {
    if (auto doc = document_.lock()) return static_cast<LevelOneDocument*>(doc.get());
    LevelOneDocument* doc = LevelOneDocument::of(this);
    if (doc) document_ = doc->weak_from_this();
    return doc;
  }
  Data* data() const {
    LevelOneDocument* doc = level();
    return doc ? &doc->data() : nullptr;
  }
  bool holds(scenes::Flag flag) const {
    Data* d = data();
    return d && scenes::flagHolds(*d, flag);
  }
  void setFlag(scenes::Flag flag) const {
    if (Data* d = data(); d && flag.n != 0) d->setFlag(flag.family, flag.n);
  }
  void lockLevel() const {
    if (Data* d = data()) d->enablefalse();
  }
  void unlockLevel() const {
    if (Data* d = data()) d->enabletrue();
  }
  void playsound(std::string_view name) const {
    if (LevelOneDocument* doc = level()) doc->playsound(name);
  }
  // The life of the level the clip plays in; empty outside a hosted level.
  rt::LifeToken levelLife() const {
    LevelOneDocument* doc = level();
    return doc && doc->theParent ? doc->theParent->levelLife() : rt::LifeToken{};
  }
  rt::FrameIdx lastIdx() const { return rt::FrameIdx{frameCount() - 1}; }
  // Hides the reward `object<item>` once item is taken.
  void hideTaken(int item) {
    if (item != 0 && holds({Data::Family::obj_taken, item}))
      if (rt::NodePtr reward = childNamed("object" + std::to_string(item))) reward->setShown(false);
  }
  template <class Items>
  void hideTaken(const Items& items) {
    for (int n : items) hideTaken(n);
  }
  // Runs the member `fn` after `ms`. The delay holds the clip, so it runs
  // when due even once the clip's view is left; leaving the level drops it
  // unrun.
  template <class C>
  void later(int ms, void (C::*fn)()) {
    auto self = std::static_pointer_cast<C>(shared_from_this());
    rt::Scheduler::after(ms, [self, fn] { ((*self).*fn)(); }, levelLife());
  }

private:
  mutable std::weak_ptr<rt::Node> document_;
};

}  // namespace qh::levelone
