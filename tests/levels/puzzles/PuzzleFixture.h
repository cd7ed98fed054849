#pragma once
// A tiny hosted level for the puzzle tests: an art timeline with one frame
// per label, built from placements the test gives, hosted by a stand-in
// shell with the effects library, and helpers to press, tap, drag and let
// virtual time pass.
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixtures.h"
#include "support/LevelArt.h"

namespace qh::test {

struct PuzzleWorld : LevelArt {
  std::shared_ptr<SoundHost> shell;
  std::shared_ptr<TraceController> c;
  std::shared_ptr<rt::Clip> art;

  // A resting clip of `frames` frames, each showing a 40 by 40 pad plus the
  // placements given.
  rt::SymbolDesc& clip(const std::string& id, int frames, std::vector<rt::PlacementDesc> placements = {}) {
    placements.insert(placements.begin(), at("Pad", "", 1, frames, 0, 0));
    return resting(id, frames, {}, std::move(placements));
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
    resting("Art", static_cast<int>(labels.size()), marks, std::move(placements));
    shell = std::make_shared<SoundHost>();
    c = std::make_shared<TraceController>();
    art = hostArt(shell, c);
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

  void press(const rt::Node& n) {
    rt::Point p = centre(n);
    rt::headless::press(movie.h.stage(), p.x, p.y);
    rt::headless::release(movie.h.stage(), p.x, p.y);
  }
  // Presses on `from` and lets go `dx`, `dy` away from the centre of `to`.
  void drag(const rt::Node& from, const rt::Node& to, double dx = 0, double dy = 0) {
    rt::Point b = centre(to);
    LevelArt::drag(centre(from), {b.x + dx, b.y + dy});
  }
};

}  // namespace qh::test
