#pragma once
// TestPki: a throw-away certificate authority and server certificates, made
// at test time in a temporary folder (removed with the object).
//
// Files (PEM):
//   caFile()            the trusted test authority; give it to the client
//   goodCert/goodKey    signed by the test authority for 127.0.0.1 and localhost
//   wrongHostCert/Key   signed by the test authority for another host name only
//   untrustedCert/Key   for 127.0.0.1, signed by an authority the client does
//                       not trust
// Keys are P-256, so making a PKI takes milliseconds.

#include <filesystem>
#include <string>

namespace qhtest {

class TestPki {
public:
  // Makes the files in a fresh temporary folder; throws std::runtime_error
  // when the crypto library fails.
  TestPki();
  // Makes the files in dir (created when missing); kept on destruction.
  explicit TestPki(const std::filesystem::path& dir);
  ~TestPki();
  TestPki(const TestPki&) = delete;
  TestPki& operator=(const TestPki&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::string caFile() const { return (dir_ / "ca.pem").string(); }
  std::string goodCert() const { return (dir_ / "server.pem").string(); }
  std::string goodKey() const { return (dir_ / "server.key").string(); }
  std::string wrongHostCert() const { return (dir_ / "wronghost.pem").string(); }
  std::string wrongHostKey() const { return (dir_ / "wronghost.key").string(); }
  std::string untrustedCert() const { return (dir_ / "untrusted.pem").string(); }
  std::string untrustedKey() const { return (dir_ / "untrusted.key").string(); }

private:
  void make();
  std::filesystem::path dir_;
  bool owned_ = false;
};

// A fresh empty temporary folder, removed by the destructor.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

}  // namespace qhtest
