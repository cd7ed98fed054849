#pragma once
// A tiny hosted level for the puzzle tests: an art timeline with one frame
// per label, built from placements the test gives, hosted by a stand-in
// shell with the effects library, and helpers to press, tap, drag and let
// virtual time pass.
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixtures.h"
#include "engine/PlayFixture.h"

namespace qh::test {

struct PuzzleWorld {
  TempDataDir dir;
  fx::Movie movie;
  rt::RecordingAudio& audio = rt::Mixer::useRecording();
  std::shared_ptr<SoundHost> shell;
  std::shared_ptr<TraceController> c;
  std::shared_ptr<rt::Clip> art;

  PuzzleWorld() { movie.lib->shape("Pad").shapes[0] = rt::ShapeItem::rect(0, 0, 40, 40, rt::Color::rgb(0x3366cc)); }

  static rt::PlacementDesc at(std::string symbol, std::string name, int first, int last, double x, double y,
                              bool visible = true) {
    rt::PlacementDesc p = fx::place(std::move(symbol), std::move(name), 1, first, last);
    p.keys.push_back({first, x, y});
    p.visible = visible;
    return p;
  }
  // A resting clip of `frames` frames, each showing a 40 by 40 pad plus the
  // placements given.
  rt::SymbolDesc& clip(const std::string& id, int frames, std::vector<rt::PlacementDesc> placements = {}) {
    placements.insert(placements.begin(), at("Pad", "", 1, frames, 0, 0));
    for (std::size_t i = 0; i < placements.size(); ++i) placements[i].depth = static_cast<int>(i) + 1;
    auto& s = movie.lib->clip(id, frames, {}, std::move(placements));
    s.timeline.resting = true;
    return s;
  }
  // The art timeline: frame i + 1 carries labels[i]; later placements lie on
  // top. A mini-puzzle view ("zoom61", "zoom62") also carries its skip and
  // reset buttons, shown as the view leaves them for an unsolved puzzle.
  void host(const std::vector<std::string>& labels, std::vector<rt::PlacementDesc> placements) {
    std::vector<rt::LabelDesc> marks;
    clip("Button", 1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const int frame = static_cast<int>(i) + 1;
      marks.push_back({labels[i], frame});
      if (labels[i] == "zoom61" || labels[i] == "zoom62")
        for (const char* b : {"skip_btn", "reset_btn"})
          placements.push_back(at("Button", b, frame, frame, b[0] == 's' ? 1200 : 1300, 20));
    }
    for (std::size_t i = 0; i < placements.size(); ++i) placements[i].depth = static_cast<int>(i) + 1;
    auto& s = movie.lib->clip("Art", static_cast<int>(labels.size()), marks, std::move(placements));
    s.timeline.resting = true;
    shell = std::make_shared<SoundHost>();
    movie.h.stage().put(shell);
    art = std::dynamic_pointer_cast<rt::Clip>(rt::buildInstance(movie.lib, "Art", shell.get()));
    art->setName("gameMc");
    c = std::make_shared<TraceController>();
    shell->put(c);
    c->init(art, *shell);
    movie.h.tick();
  }

  void go(const std::string& label) { art->jump(label, rt::After::Stop); }
  // The view still offers its skip, and the shell withdrew none.
  bool skipOffered() const {
    rt::NodePtr skip = art->childNamed("skip_btn"), reset = art->childNamed("reset_btn");
    return skip && skip->shown() && reset && reset->shown() && shell->withdrawn == 0;
  }
  std::string label() const { return art->labelHere().value_or(""); }
  bool locked() const { return art->inputLocked(); }
  void wait(double ms) { movie.h.step(ms); }

  rt::Point centre(const rt::Node& n) const {
    rt::Point o = n.localToGlobal({0, 0});
    return {o.x + 20, o.y + 20};
  }
  void tap(const rt::Node& n) {
    rt::Point p = centre(n);
    rt::headless::tap(movie.h.stage(), p.x, p.y);
  }
  void press(const rt::Node& n) {
    rt::Point p = centre(n);
    rt::headless::press(movie.h.stage(), p.x, p.y);
    rt::headless::release(movie.h.stage(), p.x, p.y);
  }
  // Presses on `from` and lets go `dx`, `dy` away from the centre of `to`.
  void drag(const rt::Node& from, const rt::Node& to, double dx = 0, double dy = 0) {
    rt::Point a = centre(from), b = centre(to);
    rt::headless::press(movie.h.stage(), a.x, a.y);
    rt::headless::move(movie.h.stage(), b.x + dx, b.y + dy);
    rt::headless::release(movie.h.stage(), b.x + dx, b.y + dy);
  }
};

}  // namespace qh::test
