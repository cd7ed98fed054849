#pragma once
// SHA-256 digests of byte buffers, written as 64 lowercase hexadecimal
// characters. Fetched movies are checked with digestMatches() before anything
// parses them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// The digest of bytes in lowercase hex; empty only if the crypto library
// fails, which a caller treats as a mismatch.
std::string sha256Hex(std::span<const uint8_t> bytes);

// True when actualHex and expectedHex name the same digest (hex letters in
// either case). An expected text that is not exactly 64 hex digits never
// matches, so a missing or damaged setting fails closed.
bool digestMatches(std::string_view actualHex, std::string_view expectedHex);

}  // namespace rt
