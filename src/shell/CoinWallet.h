#pragma once
// The coin wallet's arithmetic. Prices are compared with the balance as the
// coin counter shows it, so what the player sees is what is spent.
#include <string_view>

namespace qh {

// The balance left after paying `price` out of the balance a coin text
// shows: the text's leading whole number (0 when it has none), minus the
// price, kept within the 32-bit range. Negative means "not enough".
int balanceAfter(std::string_view shownText, int price);

}  // namespace qh
