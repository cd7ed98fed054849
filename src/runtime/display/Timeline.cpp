/*
 * Turns a symbol description into a display node in two steps: create() makes an object of the
 * matching type, then fillFromSymbol() gives it the symbol's parameters and content. The second
 * step goes by the node's own kind, not the symbol's, so it also fits nodes made by an override of
 * create().
 */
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

// The symbol must not be null, as it is dereferenced at once.
void fillFromSymbol(Node& node, const std::shared_ptr<const SymbolDesc>& symbol) {
  const SymbolDesc& sym = *symbol;
  // Art is shared with the symbol (which it keeps alive), not copied.
  std::shared_ptr<const std::vector<ShapeItem>> shapes(symbol, &sym.shapes);
  // Each instance gets its own copy of list and map parameters.
  for (const auto& [key, value] : sym.params) node.setProp(key, value.clone());
  switch (node.kind()) {
    case NodeKind::Shape: static_cast<ShapeNode&>(node).shareItems(shapes); break;
    case NodeKind::Image: {
      auto& image = static_cast<ImageNode&>(node);
      // An image the node already has is kept, such as the one create() passed in.
      if (!image.image() && sym.image) image.setImage(sym.image);
      break;
    }
    case NodeKind::Text: {
      auto& text = static_cast<TextBox&>(node);
      const TextDesc& t = sym.text;
      text.setText(t.text);
      text.setBoxSize(t.width, t.height);
      text.setFont(t.font);
      text.setFontSize(t.size);
      text.setColor(t.color);
      text.setAlign(t.align);
      text.setBold(t.bold);
      text.setTakesPointer(t.takesPointer);
      text.setInput(t.input);
      break;
    }
    // Instances share the canvas items until one is edited, when SharedItems copies them for that
    // holder.
    case NodeKind::Group: static_cast<Group&>(node).shareCanvas(shapes); break;
    case NodeKind::Other: break;
  }
}

}  // namespace rt
