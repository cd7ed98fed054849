/*
 * Checks the SHA-256 hex output against known digests, then checks that digest comparison ignores
 * letter case but rejects anything that is not a full, valid, equal digest.
 */
#include "runtime/net/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The span only points into the string, so the string must outlive it.
std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(Sha256, KnownDigests) {
  struct Case {
    std::string input, hex;
  };
  // The million bytes fill exactly 15,625 blocks of 64, so the padding needs a block of its own.
  const std::vector<Case> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::sha256Hex(bytesOf(c.input)), c.hex) << c.input.size() << " bytes";
}

TEST(Sha256, DigestMatchingFailsClosed) {
  const std::string d = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  std::string upper = d;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string flipped = d;
  // Picks a digit that surely differs from the one there: here '0' becomes '1'.
  flipped[10] = flipped[10] == '0' ? '1' : '0';
  std::string nonHex = d;
  nonHex[0] = 'g';

  EXPECT_TRUE(rt::digestMatches(d, d));
  EXPECT_TRUE(rt::digestMatches(d, upper));
  EXPECT_FALSE(rt::digestMatches(d, flipped));
  EXPECT_FALSE(rt::digestMatches(d, d.substr(0, 63)));
  EXPECT_FALSE(rt::digestMatches(d, d + "0"));
  EXPECT_FALSE(rt::digestMatches(d, ""));
  // Equal text is not enough: 'g' is no hex digit, so even a string compared with itself must
  // fail.
  EXPECT_FALSE(rt::digestMatches(nonHex, nonHex));
}

}  // namespace
