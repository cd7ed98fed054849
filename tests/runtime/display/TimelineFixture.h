#pragma once
// Tiny in-memory movies for the timeline tests: a resolver holding symbols
// built in the test, a bound class that logs its construction, and a trace
// log that scripts append to.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/backend/headless/Harness.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Timeline.h"

namespace fx {

using Trace = std::vector<std::string>;

inline rt::PlacementDesc place(std::string symbol, std::string name, int depth, int first, int last) {
  rt::PlacementDesc p;
  p.symbol = std::move(symbol);
  p.name = std::move(name);
  p.depth = depth;
  p.first = first;
  p.last = last;
  return p;
}

// A clip bound to a class: logs "construct <name>" into the trace and, when
// told, binds a logging script to its frame 1 during construction.
class TracedClip : public rt::Clip {
public:
  explicit TracedClip(Trace* trace) : trace_(trace) {}
  bool bindFrame1 = true;

protected:
  void onConstruct() override {
    trace_->push_back("construct " + name());
    if (bindFrame1)
      setFrameScript(rt::FrameIdx{0}, [this] { trace_->push_back("script " + name() + "@1"); });
  }

private:
  Trace* trace_;
};

class Library : public rt::SymbolResolver {
public:
  Trace trace;
  // Tried first: lets a test bind its own class to a symbol id.
  std::function<std::shared_ptr<rt::Node>(const rt::SymbolDesc&)> factory;

  std::shared_ptr<const rt::SymbolDesc> find(const std::string& id) const override {
    auto it = symbols_.find(id);
    return it == symbols_.end() ? nullptr : it->second;
  }
  std::shared_ptr<rt::Node> create(const rt::SymbolDesc& sym) const override {
    if (factory)
      if (auto n = factory(sym)) return n;
    if (sym.linkage == "Traced") return std::make_shared<TracedClip>(const_cast<Trace*>(&trace));
    return rt::SymbolResolver::create(sym);
  }

  // A clip symbol of `frames` frames; labels as (name, frame) pairs.
  rt::SymbolDesc& clip(const std::string& id, int frames, std::vector<rt::LabelDesc> labels = {},
                       std::vector<rt::PlacementDesc> placements = {}) {
    auto s = std::make_shared<rt::SymbolDesc>();
    s->id = id;
    s->kind = rt::SymbolDesc::Kind::Clip;
    s->timeline.frameCount = frames;
    s->timeline.labels = std::move(labels);
    s->timeline.placements = std::move(placements);
    symbols_[id] = s;
    return *s;
  }
  rt::SymbolDesc& shape(const std::string& id) {
    auto s = std::make_shared<rt::SymbolDesc>();
    s->id = id;
    s->kind = rt::SymbolDesc::Kind::Shape;
    s->shapes.push_back(rt::ShapeItem::rect(0, 0, 10, 10, rt::Color::rgb(0xff0000)));
    symbols_[id] = s;
    return *s;
  }

private:
  std::map<std::string, std::shared_ptr<rt::SymbolDesc>> symbols_;
};

// A harness with a library; build() puts an instance of a symbol on the stage.
struct Movie {
  rt::headless::Harness h;
  std::shared_ptr<Library> lib = std::make_shared<Library>();
  Trace& trace = lib->trace;

  std::shared_ptr<rt::Clip> build(const std::string& symbol, const std::string& name = "root") {
    auto n = rt::buildInstance(lib, symbol, &h.stage());
    if (n) n->setName(name);
    return std::dynamic_pointer_cast<rt::Clip>(n);
  }
  // Binds a script that logs "<tag>" to frame `frameNo` of c, plus extra work.
  void log(rt::Clip& c, int frameNo, std::string tag, std::function<void()> also = {}) {
    Trace* t = &trace;
    c.setFrameScript(rt::FrameIdx{frameNo - 1}, [t, tag, also] {
      t->push_back(tag);
      if (also) also();
    });
  }
};

}  // namespace fx
