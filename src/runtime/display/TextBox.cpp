/*
 * Reads a text box's content as an int, skipping leading space and ignoring whatever follows the
 * digits, so "12 coins" gives 12.
 */
#include "runtime/display/TextBox.h"

#include <cctype>
#include <climits>

namespace rt {

int TextBox::wholeNumber() const {
  std::size_t i = 0;
  while (i < text_.size() && std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
  bool neg = false;
  if (i < text_.size() && (text_[i] == '-' || text_[i] == '+')) neg = text_[i++] == '-';
  long long v = 0;
  bool any = false;
  while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]))) {
    any = true;
    v = v * 10 + (text_[i++] - '0');
    // Capping at each digit keeps v from overflowing however long the text is.
    if (v > INT_MAX) v = INT_MAX;
  }
  if (!any) return 0;
  return static_cast<int>(neg ? -v : v);
}

}  // namespace rt
