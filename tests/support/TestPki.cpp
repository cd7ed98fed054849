/*
 * Generates certificate authorities and server certificates with OpenSSL and writes them as PEM
 * files. Every certificate goes through one builder that fills in the fields, adds the extensions
 * and signs last. Failures found by the checks become exceptions, and owning pointers free the
 * keys and certificates on the way out. Authority keys stay in memory and only server keys reach
 * the disk, so nothing more can be signed by these authorities once construction ends.
 */
#include "support/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace qhtest {

namespace fs = std::filesystem;

namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test PKI: ") + what);
}

KeyPtr newKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key generation");
  return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  // Issuer and subject go into the context because some extension values are computed from them:
  // "hash" for the key identifier is derived from the subject's public key, which must therefore
  // be set already.
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  check(ext != nullptr, "extension");
  // X509_add_ext stores a copy, so the extension is still owned here and must be freed.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for key, signed by issuerKey (self-signed when issuer is null).
CertPtr makeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
                 const char* subjectAltName, long serial) {
  CertPtr cert(X509_new());
  check(cert != nullptr, "certificate");
  // Versions are encoded from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Starting an hour in the past keeps the certificate valid for a clock slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * 365);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                             0);
  // Without an issuer the certificate is its own signer; its subject name is already filled in, so
  // the issuer name copied from it matches.
  X509* signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  if (isCa) {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
    addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    addExtension(cert.get(), signer, NID_subject_alt_name, subjectAltName);
  }
  addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  // The signature covers the fields and extensions, so it comes last. X509_sign returns the
  // signature's length, or 0 on failure.
  check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
  return cert;
}

void writeCert(const fs::path& path, X509* cert) {
  FILE* f = std::fopen(path.c_str(), "wb");
  check(f != nullptr, "open certificate file");
  // The result is checked after fclose, so a failed write does not leave the file open.
  bool ok = PEM_write_X509(f, cert) == 1;
  std::fclose(f);
  check(ok, "write certificate");
}

void writeKey(const fs::path& path, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  check(f != nullptr, "open key file");
  bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::fclose(f);
  check(ok, "write key");
}

fs::path makeTempDir() {
  std::string tmpl = (fs::temp_directory_path() / "qhtest-XXXXXX").string();
  // mkdtemp creates the folder and replaces the X's in place, so tmpl holds the real path
  // afterwards.
  check(mkdtemp(tmpl.data()) != nullptr, "temporary folder");
  return tmpl;
}

}  // namespace

TestPki::TestPki() : dir_(makeTempDir()), owned_(true) { make(); }

TestPki::TestPki(const fs::path& dir) : dir_(dir) {
  fs::create_directories(dir_);
  make();
}

TestPki::~TestPki() {
  std::error_code ec;
  if (owned_) fs::remove_all(dir_, ec);
}

void TestPki::make() {
  const char* hostSan = "IP:127.0.0.1,DNS:localhost";
  KeyPtr caKey = newKey();
  CertPtr ca = makeCert(caKey.get(), "Test Level Authority", nullptr, nullptr, true, nullptr, 1);
  writeCert(dir_ / "ca.pem", ca.get());

  KeyPtr goodKey = newKey();
  CertPtr good = makeCert(goodKey.get(), "127.0.0.1", ca.get(), caKey.get(), false, hostSan, 2);
  writeCert(dir_ / "server.pem", good.get());
  writeKey(dir_ / "server.key", goodKey.get());

  KeyPtr wrongKey = newKey();
  CertPtr wrong = makeCert(wrongKey.get(), "elsewhere.invalid", ca.get(), caKey.get(), false,
                           "DNS:elsewhere.invalid", 3);
  writeCert(dir_ / "wronghost.pem", wrong.get());
  writeKey(dir_ / "wronghost.key", wrongKey.get());

  // This authority's certificate is not written out. The server certificate it signs has the same
  // host names and serial as the good one, so a client that refuses it does so over trust, not
  // over the name.
  KeyPtr otherCaKey = newKey();
  CertPtr otherCa = makeCert(otherCaKey.get(), "Unknown Authority", nullptr, nullptr, true, nullptr, 1);
  KeyPtr untrustedKey = newKey();
  CertPtr untrusted = makeCert(untrustedKey.get(), "127.0.0.1", otherCa.get(), otherCaKey.get(), false, hostSan, 2);
  writeCert(dir_ / "untrusted.pem", untrusted.get());
  writeKey(dir_ / "untrusted.key", untrustedKey.get());
}

TempDir::TempDir() : path_(makeTempDir()) {}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace qhtest
