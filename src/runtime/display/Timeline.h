#pragma once
// The in-memory description of art: symbols, timelines and placements.
//
// A movie file is parsed into these structures one to one; tests build them
// by hand. A symbol is a clip (a timeline with frames, labels and
// placements, and optionally its own vector canvas), a shape leaf, an image
// leaf or a text box. A placement puts an instance of a symbol on a span of
// frames of a timeline, at a depth, with keyframed transforms. While the
// playhead stays inside the span the instance keeps its identity.
//
// Frame numbers here count from 1.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Value.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"

namespace rt {

struct LabelDesc {
  std::string name;
  int frame = 1;
};

// The state of a placed instance from a frame on (until the next keyframe).
struct KeyframeDesc {
  int frame = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

struct PlacementDesc {
  std::string symbol;  // the symbol's id in its library
  std::string name;    // instance name; empty for anonymous art
  int depth = 0;       // paint order among timeline children: higher on top
  int first = 1, last = 1;
  std::vector<KeyframeDesc> keys;  // sorted by frame; the first one at `first`
  bool visible = true;             // initial shown flag of a new instance
  // When > 0 this placement is a mask: it clips the placements of depths
  // (depth, maskUntil] and is not painted itself.
  int maskUntil = 0;
};

struct TimelineDesc {
  int frameCount = 1;
  std::vector<LabelDesc> labels;          // in file order
  std::vector<PlacementDesc> placements;  // any order; depth decides painting
  // A resting clip starts stopped on frame 1; others start playing.
  bool resting = false;
};

struct TextDesc {
  std::string text;
  double width = 100, height = 30;
  std::string font = "DejaVu Sans";
  double size = 24;
  Color color;
  TextBox::Align align = TextBox::Align::Left;
  bool bold = false;
  bool takesPointer = true;
  bool input = false;
};

struct SymbolDesc {
  enum class Kind { Clip, Shape, Image, Text };
  Kind kind = Kind::Clip;
  std::string id;
  std::string linkage;  // the class/link name, empty when none
  ValueMap params;      // static parameters, copied into the new node's property bag
  // A localised clip: one frame per language, labelled with the language's
  // name. Only the validator reads this flag.
  bool localised = false;
  TimelineDesc timeline;
  std::vector<ShapeItem> shapes;  // Shape leaves; for clips, the clip's own canvas
  std::shared_ptr<const Image> image;
  TextDesc text;
};

// Where a clip finds the symbols its placements name, and how a symbol
// becomes a node. The movie library implements it; tests may implement a
// small one.
class SymbolResolver {
public:
  virtual ~SymbolResolver() = default;
  virtual std::shared_ptr<const SymbolDesc> find(const std::string& id) const = 0;
  // Makes the empty node object for a symbol: a bound C++ class for a clip
  // with a registered linkage name, else a plain Clip, ShapeNode, ImageNode
  // or TextBox. The builder then fills it in.
  virtual std::shared_ptr<class Node> create(const SymbolDesc& sym) const;
};

}  // namespace rt
