// movie-pack SOURCE.json -o OUT.qhm [--sha256 OUT.qhm.sha256] [--depfile OUT.d]
// Packs an art source into a movie file, and optionally writes the file's
// SHA-256 (lower-case hex and a newline) and a make-style dependency file
// listing every input read. Outputs are written through a temporary file and
// renamed, so a failed run leaves no half-written movie behind.

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "Pack.h"

namespace fs = std::filesystem;

namespace {

bool writeAtomically(const fs::path& path, const void* data, std::size_t size) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

std::string sha256Hex(const std::vector<uint8_t>& bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned i = 0; i < len; ++i) {
    s += hex[md[i] >> 4];
    s += hex[md[i] & 15];
  }
  return s;
}

// Spaces in make dependency files are escaped with a backslash.
std::string depEscape(const std::string& p) {
  std::string s;
  for (char c : p) {
    if (c == ' ' || c == '#') s += '\\';
    s += c;
  }
  return s;
}

int usage() {
  std::cerr << "usage: movie-pack SOURCE.json -o OUT.qhm [--sha256 FILE] [--depfile FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path source, output, shaFile, depFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](fs::path& dst) {
      if (i + 1 >= argc) return false;
      dst = argv[++i];
      return true;
    };
    if (a == "-o") {
      if (!next(output)) return usage();
    } else if (a == "--sha256") {
      if (!next(shaFile)) return usage();
    } else if (a == "--depfile") {
      if (!next(depFile)) return usage();
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "movie-pack: unknown option " << a << "\n";
      return usage();
    } else if (source.empty()) {
      source = a;
    } else {
      return usage();
    }
  }
  if (source.empty() || output.empty()) return usage();

  auto packed = rt::pack::packMovie(source);
  if (!packed.ok()) {
    std::cerr << "movie-pack: " << packed.error().reason << "\n";
    return 1;
  }
  const auto& bytes = packed.value().bytes;
  if (output.has_parent_path()) fs::create_directories(output.parent_path());
  if (!writeAtomically(output, bytes.data(), bytes.size())) {
    std::cerr << "movie-pack: cannot write " << output << "\n";
    return 1;
  }
  if (!shaFile.empty()) {
    std::string line = sha256Hex(bytes) + "\n";
    if (!writeAtomically(shaFile, line.data(), line.size())) {
      std::cerr << "movie-pack: cannot write " << shaFile << "\n";
      return 1;
    }
  }
  if (!depFile.empty()) {
    std::string deps = depEscape(output.string()) + ":";
    for (auto& p : packed.value().inputs) deps += " \\\n  " + depEscape(fs::absolute(p).string());
    deps += "\n";
    if (!writeAtomically(depFile, deps.data(), deps.size())) {
      std::cerr << "movie-pack: cannot write " << depFile << "\n";
      return 1;
    }
  }
  return 0;
}
