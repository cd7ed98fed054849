// The level tables as JSON: one member list per struct, one name list per
// enum, and a generic walk over values, spans, pointers and variants.
#include "TablesJson.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "levels/puzzles/LevelContent.h"

namespace qh {

namespace {

using json = nlohmann::ordered_json;

// --- the structs' members, in declaration order -------------------------------------
// Each list hands every member to f(name, value).
#define QH_MEMBER(m) f(#m, x.m)

// Each list is a chain of f calls joined by commas, which run left to right, so ordered_json keeps
// the members in the order written here. The parameter must be called x, because QH_MEMBER expands
// to x.m: QH_MEMBER(item) becomes f("item", x.item).
template <class F> void members(const CloseUpRow& x, F&& f) { QH_MEMBER(item), QH_MEMBER(label); }
template <class F> void members(const ConsumedCloseUpRow& x, F&& f) { QH_MEMBER(field), QH_MEMBER(threshold), QH_MEMBER(items); }
template <class F> void members(const DropTargetRule& x, F&& f) {
  QH_MEMBER(label), QH_MEMBER(item), QH_MEMBER(target), QH_MEMBER(frame);
}
template <class F> void members(const ItemPanelRule& x, F&& f) {
  QH_MEMBER(label), QH_MEMBER(panel), QH_MEMBER(items), QH_MEMBER(doneField), QH_MEMBER(finish);
}
template <class F> void members(const LevelParameterSet& x, F&& f) {
  // saveFile is worked out by a call, not read from a member, so it is handed to f by name; the
  // fixture level gives "Zova11.config".
  QH_MEMBER(levelNumber), f("saveFile", x.saveFileName()), QH_MEMBER(closeUps), QH_MEMBER(consumedCloseUps),
      QH_MEMBER(itemUseRules);
}
// The content table is exported beside the setup, at the top.
template <class F> void members(const KindsSetup& x, F&& f) {
  QH_MEMBER(relabelRooms), QH_MEMBER(levelEndDelayMs), QH_MEMBER(solvedPuzzleClip), QH_MEMBER(blinkHintRooms);
}
template <class F> void members(const rt::GlowSpec& x, F&& f) {
  QH_MEMBER(rgb), QH_MEMBER(alpha), QH_MEMBER(blurX), QH_MEMBER(blurY), QH_MEMBER(strength), QH_MEMBER(quality),
      QH_MEMBER(inner), QH_MEMBER(knockout);
}
template <class F> void members(const KindReward& x, F&& f) { QH_MEMBER(obj), QH_MEMBER(item), QH_MEMBER(field); }
template <class F> void members(const FreeItemKind& x, F&& f) {
  QH_MEMBER(obj), QH_MEMBER(item), QH_MEMBER(field), QH_MEMBER(channel);
}
template <class F> void members(const ClueKind& x, F&& f) { QH_MEMBER(flag); }
template <class F> void members(const DialLockKind& x, F&& f) {
  QH_MEMBER(clip), QH_MEMBER(dials), QH_MEMBER(progress), QH_MEMBER(clue), QH_MEMBER(answers), QH_MEMBER(reward),
      QH_MEMBER(second), QH_MEMBER(lastFrameHint);
}
template <class F> void members(const ClickOpenKind& x, F&& f) { QH_MEMBER(clip), QH_MEMBER(flag), QH_MEMBER(reward); }
template <class F> void members(const ItemPanelKind& x, F&& f) {
  QH_MEMBER(view), QH_MEMBER(clip), QH_MEMBER(progress), QH_MEMBER(reward), QH_MEMBER(end), QH_MEMBER(secondStage),
      QH_MEMBER(leadsTo);
}
template <class F> void members(const DropTargetKind& x, F&& f) {
  QH_MEMBER(clip), QH_MEMBER(hitFlag), QH_MEMBER(reward), QH_MEMBER(end);
}
template <class F> void members(const PuzzleDoorKind& x, F&& f) {
  QH_MEMBER(view), QH_MEMBER(clip), QH_MEMBER(puzzle), QH_MEMBER(opened), QH_MEMBER(reward), QH_MEMBER(extraFlag),
      QH_MEMBER(extraValue), QH_MEMBER(gate), QH_MEMBER(second), QH_MEMBER(leadsTo);
}
// The setup stays an object of its own under the step, so the order of the buttons is read at
// step["setup"]["order"].
template <class F> void members(const SequenceKind& x, F&& f) { QH_MEMBER(setup); }
template <class F> void members(const ShowRulesKind& x, F&& f) { QH_MEMBER(rules); }
template <class F> void members(const Condition& x, F&& f) { QH_MEMBER(field), QH_MEMBER(value), QH_MEMBER(cmp); }
template <class F> void members(const SpotRule& x, F&& f) { QH_MEMBER(child), QH_MEMBER(when), QH_MEMBER(effect); }
template <class F> void members(const RoomContent& x, F&& f) {
  QH_MEMBER(label), QH_MEMBER(spots), QH_MEMBER(exits), QH_MEMBER(props), QH_MEMBER(rules), QH_MEMBER(miniViews);
}
template <class F> void members(const ViewContent& x, F&& f) { QH_MEMBER(label), QH_MEMBER(back), QH_MEMBER(steps); }
template <class F> void members(const CloseUpContent& x, F&& f) { QH_MEMBER(label), QH_MEMBER(steps); }
template <class F> void members(const MiniPuzzleContent& x, F&& f) {
  // The setup is a variant, so its object carries its own "kind", such as "swap", while the puzzle
  // entry around it has none.
  QH_MEMBER(puzzle), QH_MEMBER(setup), QH_MEMBER(back), QH_MEMBER(skip);
}
template <class F> void members(const ChildNeed& x, F&& f) { QH_MEMBER(scene), QH_MEMBER(path), QH_MEMBER(minFrames); }
template <class F> void members(const puzzles::MiniPuzzleExit& x, F&& f) {
  QH_MEMBER(progressField), QH_MEMBER(viewLabel), QH_MEMBER(returnLabel);
}
template <class F> void members(const puzzles::ButtonSequenceSetup& x, F&& f) {
  QH_MEMBER(clip), QH_MEMBER(buttons), QH_MEMBER(order), QH_MEMBER(variant), QH_MEMBER(prerequisite),
      QH_MEMBER(progress), QH_MEMBER(ending), QH_MEMBER(rewardItem), QH_MEMBER(levelEndDelayMs);
}
template <class F> void members(const puzzles::DragTargetSetup& x, F&& f) {
  QH_MEMBER(pieces), QH_MEMBER(resetX), QH_MEMBER(resetY), QH_MEMBER(testDelayMs), QH_MEMBER(exit);
}
template <class F> void members(const puzzles::SlideSetup& x, F&& f) {
  QH_MEMBER(tiles), QH_MEMBER(startFrames), QH_MEMBER(neighbours), QH_MEMBER(goalFrames), QH_MEMBER(exit);
}
template <class F> void members(const puzzles::SwapSetup& x, F&& f) {
  // neighbours is a list of lists. In the fixture, entry 0 is the empty placeholder and comes out
  // as [], and entry 1 comes out as [2, 5].
  QH_MEMBER(tiles), QH_MEMBER(neighbours), QH_MEMBER(startFrames), QH_MEMBER(accepted), QH_MEMBER(cover),
      QH_MEMBER(exit), QH_MEMBER(selectionGlow);
}
template <class F> void members(const puzzles::TokenSetup& x, F&& f) {
  QH_MEMBER(nodes), QH_MEMBER(neighbours), QH_MEMBER(startFrames), QH_MEMBER(goalFrames), QH_MEMBER(exit);
}
template <class F> void members(const puzzles::RotationSetup& x, F&& f) {
  QH_MEMBER(tiles), QH_MEMBER(groups), QH_MEMBER(startFrames), QH_MEMBER(goalFrames), QH_MEMBER(exit);
}

#undef QH_MEMBER

// --- the variants' alternatives --------------------------------------------------------
constexpr std::string_view kindName(const FreeItemKind&) { return "freeItem"; }
// The overload is chosen by the alternative's static type, so a new alternative that reaches the
// walk without a name here does not compile. Consumers tell alternatives apart by these strings,
// so changing one changes the exported format.
constexpr std::string_view kindName(const ClueKind&) { return "clue"; }
constexpr std::string_view kindName(const DialLockKind&) { return "dialLock"; }
constexpr std::string_view kindName(const ClickOpenKind&) { return "clickOpen"; }
constexpr std::string_view kindName(const ItemPanelKind&) { return "itemPanel"; }
constexpr std::string_view kindName(const DropTargetKind&) { return "dropTarget"; }
constexpr std::string_view kindName(const PuzzleDoorKind&) { return "puzzleDoor"; }
constexpr std::string_view kindName(const SequenceKind&) { return "sequence"; }
constexpr std::string_view kindName(const ShowRulesKind&) { return "showRules"; }
constexpr std::string_view kindName(const puzzles::DragTargetSetup&) { return "drag"; }
constexpr std::string_view kindName(const puzzles::SlideSetup&) { return "slide"; }
constexpr std::string_view kindName(const puzzles::SwapSetup&) { return "swap"; }
constexpr std::string_view kindName(const puzzles::TokenSetup&) { return "token"; }
constexpr std::string_view kindName(const puzzles::RotationSetup&) { return "rotation"; }
// These two name the item-use rules in the parameters. They differ from "dropTarget" and
// "itemPanel", which name the steps with similar types.
constexpr std::string_view kindName(const DropTargetRule&) { return "drop"; }
constexpr std::string_view kindName(const ItemPanelRule&) { return "panel"; }

// --- the enums' enumerators, in lower camel case -------------------------------------------
// No default: a new enumerator is a compiler warning here until it is named.
std::string_view enumName(Condition::Cmp e) {
  switch (e) {
    case Condition::Cmp::AtLeast: return "atLeast";
    case Condition::Cmp::Equals: return "equals";
    case Condition::Cmp::Below: return "below";
  }
  // Reached only when the value is none of the enumerators, for example after a cast from an
  // integer; the export then holds an empty string. The other enumName overloads end the same way.
  return "";
}
std::string_view enumName(SpotRule::Effect e) {
  switch (e) {
    case SpotRule::Effect::Hide: return "hide";
    case SpotRule::Effect::Show: return "show";
  }
  return "";
}
// StepEnd and SequenceEnding both have a "levelEnd", so a reader needs the member's key, not just
// the string, to know which enum it came from.
std::string_view enumName(StepEnd e) {
  switch (e) {
    case StepEnd::Rest: return "rest";
    case StepEnd::LevelEnd: return "levelEnd";
  }
  return "";
}
std::string_view enumName(SolvedPuzzleClip e) {
  switch (e) {
    case SolvedPuzzleClip::Stop: return "stop";
    case SolvedPuzzleClip::Leave: return "leave";
  }
  return "";
}
std::string_view enumName(ItemPanelRule::Finish e) {
  switch (e) {
    case ItemPanelRule::Finish::Play: return "play";
    case ItemPanelRule::Finish::StopOnFrame2: return "stopOnFrame2";
  }
  return "";
}
std::string_view enumName(LevelController::SkipReturn e) {
  switch (e) {
    case LevelController::SkipReturn::WhileShowing: return "whileShowing";
    case LevelController::SkipReturn::Always: return "always";
  }
  return "";
}
std::string_view enumName(puzzles::SelectionGlow e) {
  switch (e) {
    case puzzles::SelectionGlow::Glow: return "glow";
    case puzzles::SelectionGlow::Glow1: return "glow1";
  }
  return "";
}
std::string_view enumName(puzzles::SequenceVariant e) {
  switch (e) {
    case puzzles::SequenceVariant::Pulse: return "pulse";
    case puzzles::SequenceVariant::LitPad: return "litPad";
  }
  return "";
}
std::string_view enumName(puzzles::SequenceEnding e) {
  switch (e) {
    case puzzles::SequenceEnding::Reward: return "reward";
    case puzzles::SequenceEnding::LevelEnd: return "levelEnd";
    case puzzles::SequenceEnding::Nothing: return "nothing";
  }
  return "";
}

// --- the walk -----------------------------------------------------------------------------
template <class T>
struct IsVariant : std::false_type {};
// Matches a std::variant with whatever alternatives it has. toJson deduces T without const or
// reference, so the plain type is enough here.
template <class... A>
struct IsVariant<std::variant<A...>> : std::true_type {};

// Text is shut out because a string_view also has begin() and end() and would otherwise pass as a
// list of characters. Built-in arrays have no begin() member and do not match either.
template <class T>
concept Sequence = !std::is_convertible_v<T, std::string_view> && requires(const T& t) {
  t.begin();
  t.end();
};

// Turns one value into JSON, calling itself for whatever the value contains. The order of the
// branches matters, as the first that fits wins. The members, kindName and enumName overloads must
// stand above this template: lookup through the arguments does not see into the unnamed namespace,
// so an overload added below would not be found.
template <class T>
json toJson(const T& v) {
  // Character types count as arithmetic too, so a single char comes out as a number, not as text.
  if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
    return v;
  } else if constexpr (std::is_enum_v<T>) {
    return enumName(v);
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    // Has to come before the pointer branch: a const char* is also a pointer, and there it would
    // be followed to its first character and exported as a number.
    return std::string(std::string_view(v));
  } else if constexpr (std::is_pointer_v<T>) {
    // Pointers are followed without remembering where the walk has been, so the tables must not
    // point back to themselves. An object reached by two pointers is written out twice.
    return v ? toJson(*v) : json();
  } else if constexpr (IsVariant<T>::value) {
    // Every alternative must yield the same type for std::visit, so each path of the lambda
    // returns json.
    return std::visit(
        [](const auto& alt) {
          // An alternative may be held by pointer or by value. For a pointer, the name and the
          // members both come from the object behind it.
          if constexpr (std::is_pointer_v<std::decay_t<decltype(alt)>>) {
            // A null alternative becomes a bare null with no "kind", so a reader has to test for
            // null before asking for the kind.
            if (!alt) return json();
            // The inner pair starts with a string, so the library reads this as an object with one
            // key, not as an array. Putting it in first makes "kind" the leading key of the
            // ordered object.
            json j = {{"kind", kindName(*alt)}};
            // update adds the struct's members after "kind". It also overwrites equal keys, so no
            // alternative may have an exported member called "kind".
            j.update(toJson(*alt));
            return j;
          } else {
            json j = {{"kind", kindName(alt)}};
            j.update(toJson(alt));
            return j;
          }
        },
        v);
  } else if constexpr (Sequence<T>) {
    // Starting from an explicit array makes an empty span come out as []; a default json would be
    // null.
    json a = json::array();
    for (const auto& e : v) a.push_back(toJson(e));
    return a;
  } else {
    json o = json::object();
    // The last branch takes everything not matched above, so a struct without a members list stops
    // the build here. The callback stores each member under its C++ name and walks on into it.
    members(v, [&o](const char* name, const auto& m) { o[name] = toJson(m); });
    return o;
  }
}

}  // namespace

nlohmann::ordered_json tablesJson(const LevelTables& level) {
  json j = json::object();
  // The same number also appears as params.levelNumber; this copy lets a reader identify the level
  // at the top.
  j["level"] = level.params.levelNumber;
  j["params"] = toJson(level.params);
  j["setup"] = toJson(level.setup);
  j["glow"] = toJson(level.glow);
  j["glow1"] = toJson(level.glow1);
  j["members"] = toJson(level.members);
  // Stands in when the setup has no content table, so the content keys below are there for every
  // level. It must be declared outside the conditional, because c may refer to it until the
  // function ends.
  const LevelContent empty;
  const LevelContent& c = level.setup.content ? *level.setup.content : empty;
  j["rooms"] = toJson(c.rooms);
  j["views"] = toJson(c.views);
  j["closeUps"] = toJson(c.closeUps);
  j["puzzles"] = toJson(c.puzzles);
  j["scripted"] = toJson(c.scripted);
  // The item names belong to LevelController, not to the level passed in, so every level exports
  // the same list. Positions are kept: in the test, index 7 is "Water".
  j["items"] = toJson(LevelController::strInventoryObject);
  return j;
}

}  // namespace qh
