#pragma once
// JsonCodec: the one JSON encoding of Values, used by save records, local
// stores and movie symbol parameters.
//
// Integers and doubles stay apart in both directions: Value(3) is written
// "3" and Value(3.0) is written "3.0", and reading gives back the same kind.
// A JSON integer outside the 32-bit range reads as a double. Map key order is
// kept. Undefined values and references are never written: inside a map the
// key is left out (an absent key reads back as absent), inside a list they
// are written as null, and at the top they give "null". NaN and the
// infinities have no JSON form and are written as null. Text that is not
// valid UTF-8 is written with U+FFFD in place of the bad bytes.
//
// Decoding is bounded (input size, nesting depth, number of values) so that
// a damaged or hostile file cannot exhaust memory or the stack; every
// failure is a Result error with a reason. Text after the value, or a NUL
// byte anywhere, makes the whole text undecodable. Encoding fails only on a list or
// map that contains itself, or on nesting deeper than the depth limit.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/core/Result.h"
#include "runtime/core/Value.h"

namespace rt {

class JsonCodec {
public:
  static constexpr int kDefaultDepth = 64;

  struct Limits {
    std::size_t maxBytes = 16u << 20;   // input text size
    int maxDepth = kDefaultDepth;       // nested lists and maps
    std::size_t maxValues = 1u << 20;   // values of every kind, keys excluded
  };

  static Result<Value> decode(std::string_view text, const Limits& limits);
  static Result<Value> decode(std::string_view text) { return decode(text, Limits{}); }

  static Result<std::string> encode(const Value& value, int maxDepth = kDefaultDepth);
};

}  // namespace rt
