#pragma once
// ContactPanel (`contactuspageMc`): a mail button that composes the contact
// mail, three buttons to the developer's social pages and a close button.
// The panel stays shown after a link opens.
#include "runtime/display/Clip.h"

namespace rt {
struct PointerEvent;
}

namespace qh {

class ContactPanel : public rt::Clip {
public:
  void contactuspanelMcbtnfun(const rt::PointerEvent* e);
  void contactuspanelMc_closebtnfun(const rt::PointerEvent* e);

protected:
  void onConstruct() override;
};

}  // namespace qh
