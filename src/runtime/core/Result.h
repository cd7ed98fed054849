#pragma once
// Result<T>: the outcome of an operation that can fail on bad input (a parse,
// a load, a decode). It holds either a T or an Error with a human-readable
// reason. Failure is a value here: callers test ok() and either take value()
// or report error().reason. Calling value() on a failed result (or error() on
// a good one) is a programming error and asserts.
//
// Result<void> is not provided; use Result<std::monostate> or a plain Error
// optional where there is nothing to return.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace rt {

struct Error {
  std::string reason;
};

template <class T>
class [[nodiscard]] Result {
public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & {
    assert(ok());
    return std::get<0>(v_);
  }
  const T& value() const& {
    assert(ok());
    return std::get<0>(v_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(v_));
  }
  const Error& error() const {
    assert(!ok());
    return std::get<1>(v_);
  }

private:
  std::variant<T, Error> v_;
};

// Shorthand for returning a failure: `return fail("bad magic");`.
inline Error fail(std::string reason) { return Error{std::move(reason)}; }

}  // namespace rt
