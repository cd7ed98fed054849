/*
 * Tests a loaded movie against a JSON contract and gathers one line of text per failure instead of
 * stopping at the first. run walks the sections of the contract, each of them optional; for an
 * entry under "clips" it calls clipRules, which finds the symbol, tests its counts and labels, and
 * sends the three tables of named children through forEachNamed and framesOf. Lookups that fail
 * report the problem themselves and return null or an empty list, so their callers only have to
 * stop. The checker holds references to the movie and the output list, and both must outlive it.
 */
#include "Check.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "languages/LanguageList.h"

namespace rt::check {
namespace {

using json = nlohmann::json;

class Checker {
public:
  Checker(const Movie& movie, std::vector<std::string>& out) : movie_(movie), out_(out) {}

  void problem(std::string s) { out_.push_back(std::move(s)); }

  std::shared_ptr<const SymbolDesc> clip(const std::string& ref) {
    const Library& lib = *movie_.library();
    // A linkage name wins over a symbol id of the same text. A symbol that is found but is no clip
    // becomes null after its report, so one null test in the caller covers both failures.
    auto sym = ref == "document" ? lib.find(movie_.documentSymbol()) : lib.findLinked(ref);
    if (!sym) sym = lib.find(ref);
    if (!sym) problem("clip '" + ref + "': no such symbol");
    else if (sym->kind != SymbolDesc::Kind::Clip) problem("clip '" + ref + "': not a clip"), sym = nullptr;
    return sym;
  }

  void localised(const SymbolDesc& sym) {
    std::set<int> frames;
    // Each language takes its first label of that name. A frame enters the set once: with two
    // languages on frame 4, the one earlier in kLanguages passes and the other is reported.
    for (std::string_view lang : qh::kLanguages) {
      std::optional<int> at;
      for (auto& l : sym.timeline.labels)
        if (l.name == lang) { at = l.frame; break; }
      if (!at) problem("localised clip '" + sym.id + "': missing label '" + std::string(lang) + "'");
      else if (!frames.insert(*at).second)
        problem("localised clip '" + sym.id + "': label '" + std::string(lang) + "' shares frame " + std::to_string(*at));
    }
  }

  // The frames a "where" of a children table stands for; empty on error.
  std::vector<int> framesOf(const SymbolDesc& sym, const std::string& where, const std::string& ref) {
    auto endOf = [&](const std::string& s) -> std::optional<int> {
      // Digits are read as a frame number before any label is tried; the length limit keeps stoi
      // within the range of int.
      if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 7) return std::stoi(s);
      for (auto& l : sym.timeline.labels)
        if (l.name == s) return l.frame;
      return std::nullopt;
    };
    std::vector<int> frames;
    // The whole text is tried as a label first, so a label "level-up" is not taken for a range
    // from "level" to "up". Otherwise the first hyphen splits it: "3-5" gives frames 3, 4 and 5,
    // and with "game" on frame 10, "game-12" gives 10 to 12.
    if (auto dash = where.find('-'); dash != std::string::npos && dash > 0 && !endOf(where)) {
      auto a = endOf(where.substr(0, dash)), b = endOf(where.substr(dash + 1));
      if (!a || !b || *a > *b) {
        problem("clip '" + ref + "': bad frame range '" + where + "'");
        return {};
      }
      for (int f = *a; f <= *b; ++f) frames.push_back(f);
    } else if (!where.empty() && where.find_first_not_of("0123456789") == std::string::npos) {
      frames.push_back(*endOf(where));
    } else {
      // A label standing alone means all frames that carry it, while as the end of a range it
      // means the first.
      for (auto& l : sym.timeline.labels)
        if (l.name == where) frames.push_back(l.frame);
      if (frames.empty()) problem("clip '" + ref + "': no label '" + where + "'");
    }
    for (int f : frames) {
      if (f < 1 || f > sym.timeline.frameCount) {
        problem("clip '" + ref + "': frame " + std::to_string(f) + " of '" + where + "' is outside the timeline");
        return {};
      }
    }
    return frames;
  }

  void clipRules(const std::string& ref, const json& rules) {
    auto sym = clip(ref);
    if (!sym) return;
    const TimelineDesc& t = sym->timeline;
    if (!rules.is_object()) return problem("contract: rules of '" + ref + "' are not an object");
    if (auto it = rules.find("frames"); it != rules.end() && it->is_number_integer() && t.frameCount != it->get<int>())
      problem("clip '" + ref + "': has " + std::to_string(t.frameCount) + " frames, expected " + std::to_string(it->get<int>()));
    if (auto it = rules.find("minFrames"); it != rules.end() && it->is_number_integer() && t.frameCount < it->get<int>())
      problem("clip '" + ref + "': has " + std::to_string(t.frameCount) + " frames, expected at least " +
              std::to_string(it->get<int>()));
    if (auto it = rules.find("maxFrames"); it != rules.end() && it->is_number_integer() && t.frameCount > it->get<int>())
      problem("clip '" + ref + "': has " + std::to_string(t.frameCount) + " frames, expected at most " +
              std::to_string(it->get<int>()));
    if (auto it = rules.find("labels"); it != rules.end()) {
      // An array asks for the name on some frame, an object for the name on the given frame; the
      // same name elsewhere does not satisfy the latter.
      auto hasLabel = [&](const std::string& name, std::optional<int> frame) {
        for (auto& l : t.labels)
          if (l.name == name && (!frame || l.frame == *frame)) return true;
        return false;
      };
      if (it->is_array()) {
        for (auto& n : *it)
          if (n.is_string() && !hasLabel(n, std::nullopt)) problem("clip '" + ref + "': missing label '" + n.get<std::string>() + "'");
      } else if (it->is_object()) {
        for (auto& [name, frame] : it->items()) {
          if (!frame.is_number_integer()) problem("contract: frame of label '" + name + "' is not a number");
          else if (!hasLabel(name, frame.get<int>()))
            problem("clip '" + ref + "': missing label '" + name + "' on frame " + std::to_string(frame.get<int>()));
        }
      }
    }
    forEachNamed(*sym, rules, "children", ref, [&](const std::string& where, const std::vector<int>& frames,
                                                   const std::string& name) {
      // Collected so that a name gives one line: missing on 3, 4 and 5 reads "frame 3 and 2 more".
      // After a bad "where" there are no frames to test, so nothing is added to what framesOf
      // reported.
      std::vector<int> missing;
      for (int f : frames)
        if (!placedAlong(*sym, name, f)) missing.push_back(f);
      if (!missing.empty())
        problem("clip '" + ref + "': no child '" + name + "' at '" + where + "' (frame " + std::to_string(missing.front()) +
                (missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more" : "") + ")");
    });
    forEachNamed(*sym, rules, "spans", ref, [&](const std::string& where, const std::vector<int>& frames,
                                                const std::string& name) {
      // On an empty list minmax_element returns the end iterator, which must not be read.
      if (frames.empty()) return;
      auto [lo, hi] = std::minmax_element(frames.begin(), frames.end());
      // A placement is one unbroken run, so covering the lowest and highest frame covers those
      // between. For frames 2 and 5, one placement from 1 to 6 passes; two, from 1 to 3 and 4 to
      // 6, do not.
      for (auto& p : t.placements)
        if (p.name == name && p.first <= *lo && *hi <= p.last) return;
      problem("clip '" + ref + "': child '" + name + "' is not one placement across '" + where + "'");
    });
    forEachNamed(*sym, rules, "absent", ref, [&](const std::string& where, const std::vector<int>& frames,
                                                 const std::string& name) {
      for (int f : frames)
        if (placementOn(*sym, name, f))
          return problem("clip '" + ref + "': child '" + name + "' is present at '" + where + "' (frame " +
                         std::to_string(f) + ")");
    });
  }

  // Runs fn for every name of a { "where": [names] } table of the rules.
  using NamedFn = std::function<void(const std::string& where, const std::vector<int>& frames, const std::string& name)>;
  void forEachNamed(const SymbolDesc& sym, const json& rules, const char* key, const std::string& ref, const NamedFn& fn) {
    auto it = rules.find(key);
    if (it == rules.end() || !it->is_object()) return;
    for (auto& [where, names] : it->items()) {
      // Resolved once per "where", ahead of its names, so a bad one is reported a single time.
      auto frames = framesOf(sym, where, ref);
      if (!names.is_array()) continue;
      for (auto& n : names)
        if (n.is_string()) fn(where, frames, n.get<std::string>());
    }
  }

  static const PlacementDesc* placementOn(const SymbolDesc& sym, std::string_view name, int frame) {
    for (auto& p : sym.timeline.placements)
      if (p.name == name && p.first <= frame && frame <= p.last) return &p;
    return nullptr;
  }

  // Whether the dotted path stands on the frame: its first name placed
  // there, each later name on every frame of the clip placed before it.
  bool placedAlong(const SymbolDesc& sym, std::string_view path, int frame) {
    // Each call takes one name off the front, and a path without a dot ends the recursion. For
    // "inventory_mc.pos1" on frame 8, inventory_mc is sought on frame 8, then pos1 on each frame
    // of its clip.
    auto dot = path.find('.');
    const PlacementDesc* p = placementOn(sym, path.substr(0, dot), frame);
    if (!p || dot == std::string_view::npos) return p != nullptr;
    auto inner = movie_.library()->find(p->symbol);
    if (!inner || inner->kind != SymbolDesc::Kind::Clip) return false;
    for (int f = 1; f <= inner->timeline.frameCount; ++f)
      if (!placedAlong(*inner, path.substr(dot + 1), f)) return false;
    return true;
  }

  void run(const json& contract) {
    if (!contract.is_object()) return problem("contract: not a JSON object");
    // Remembers the clips marked in the movie, so that one also named in the contract is not
    // tested and reported twice.
    std::set<const SymbolDesc*> localisedDone;
    for (auto& s : movie_.library()->symbols())
      if (s->localised) localised(*s), localisedDone.insert(s.get());
    if (auto it = contract.find("localised"); it != contract.end() && it->is_array()) {
      for (auto& ref : *it) {
        if (!ref.is_string()) continue;
        if (auto sym = clip(ref); sym && !localisedDone.count(sym.get())) localised(*sym);
      }
    }
    if (auto it = contract.find("linkage"); it != contract.end() && it->is_array())
      for (auto& n : *it)
        if (n.is_string() && !movie_.library()->findLinked(n.get<std::string>()))
          problem("no symbol with linkage name '" + n.get<std::string>() + "'");
    if (auto it = contract.find("sounds"); it != contract.end() && it->is_array())
      for (auto& n : *it)
        if (n.is_string() && !movie_.library()->sound(n.get<std::string>()))
          problem("no sound '" + n.get<std::string>() + "'");
    if (auto it = contract.find("clips"); it != contract.end() && it->is_object())
      for (auto& [ref, rules] : it->items()) clipRules(ref, rules);
  }

private:
  const Movie& movie_;
  std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> checkMovie(const Movie& movie, const json& contract) {
  std::vector<std::string> out;
  Checker(movie, out).run(contract);
  return out;
}

}  // namespace rt::check
