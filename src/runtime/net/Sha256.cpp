/*
 * Hashes a buffer through OpenSSL's EVP interface and compares digests as hex text. The two
 * functions meet in the failure case: the empty string returned by a failed hash does not pass the
 * length check in digestMatches(), so it matches nothing, not even another empty string.
 */
#include "runtime/net/Sha256.h"

#include <openssl/evp.h>

#include <memory>

namespace rt {

std::string sha256Hex(std::span<const uint8_t> bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), md, &len) != 1)
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // High half first: the byte 0x3f is written as "3f".
    out.push_back(kHex[md[i] >> 4]);
    out.push_back(kHex[md[i] & 0xf]);
  }
  return out;
}

namespace {
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool digestMatches(std::string_view actualHex, std::string_view expectedHex) {
  if (actualHex.size() != 64 || expectedHex.size() != 64) return false;
  for (std::size_t i = 0; i < 64; ++i) {
    // Comparing digit values makes 'A' equal to 'a', and the -1 rejects a non-hex character even
    // when both texts hold the same one.
    int a = hexValue(actualHex[i]), e = hexValue(expectedHex[i]);
    if (a < 0 || e < 0 || a != e) return false;
  }
  return true;
}

}  // namespace rt
