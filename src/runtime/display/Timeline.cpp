#include "runtime/display/Timeline.h"

#include "runtime/display/Build.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace rt {

std::shared_ptr<Node> SymbolResolver::create(const SymbolDesc& sym) const {
  switch (sym.kind) {
    case SymbolDesc::Kind::Clip: return std::make_shared<Clip>();
    case SymbolDesc::Kind::Shape: return std::make_shared<ShapeNode>();
    case SymbolDesc::Kind::Image: return std::make_shared<ImageNode>(sym.image);
    case SymbolDesc::Kind::Text: return std::make_shared<TextBox>();
  }
  return nullptr;
}

void fillFromSymbol(Node& node, const SymbolDesc& sym) {
  // Each instance gets its own copy of list and map parameters.
  for (const auto& [key, value] : sym.params) node.setProp(key, value.clone());
  if (auto* shape = dynamic_cast<ShapeNode*>(&node)) {
    shape->items() = sym.shapes;
  } else if (auto* image = dynamic_cast<ImageNode*>(&node)) {
    if (!image->image() && sym.image) image->setImage(sym.image);
  } else if (auto* text = dynamic_cast<TextBox*>(&node)) {
    const TextDesc& t = sym.text;
    text->setText(t.text);
    text->setBoxSize(t.width, t.height);
    text->setFont(t.font);
    text->setFontSize(t.size);
    text->setColor(t.color);
    text->setAlign(t.align);
    text->setBold(t.bold);
    text->setTakesPointer(t.takesPointer);
    text->setInput(t.input);
  } else if (auto* group = dynamic_cast<Group*>(&node)) {
    group->canvas() = sym.shapes;
  }
}

}  // namespace rt
