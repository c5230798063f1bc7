#pragma once

// Detached Ed25519 signatures of update packages (libsodium's pre-hashed variant, so a file of any
// size is checked while it streams). A signature file holds exactly SignatureSize bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tv::tables {

constexpr std::size_t PublicKeySize = 32;
constexpr std::size_t SecretKeySize = 64;
constexpr std::size_t SignatureSize = 64;
// What a package file may be at most; the download refuses a longer body as well.
constexpr std::uintmax_t MaxPackageBytes = 64u << 20;
// The signature sits beside the package under its name plus this suffix.
constexpr const char* SignatureSuffix = ".sig";

using PublicKey = std::array<unsigned char, PublicKeySize>;

struct TrustedKey {
    PublicKey key;
    std::string name; // "release" or "development"
};

// The keys this build trusts: the release keys it was configured with, and in a development
// build the development key made in its build tree.
const std::vector<TrustedKey>& TrustedKeys();

// A short name of a key for manifests and messages: 16 hex digits of its hash.
std::string KeyId(const PublicKey& key);

struct Verification {
    bool ok = false;
    std::string keyId;   // the trusted key that signed the file
    std::string problem; // why not, for the user
};

// Checks `file` against the signature in `signatureFile` with each of `keys`.
Verification VerifyFile(const std::filesystem::path& file, const std::filesystem::path& signatureFile,
                        const std::vector<TrustedKey>& keys = TrustedKeys());

// Signs `file` with a libsodium secret key; the signature, or an empty vector when the file cannot
// be read. Used by the signing tool.
std::vector<unsigned char> SignFile(const std::filesystem::path& file,
                                    const std::array<unsigned char, SecretKeySize>& secretKey);

// Hex text of bytes, and back (false for anything but 2 x size hex digits).
std::string ToHex(const unsigned char* bytes, std::size_t size);
bool FromHex(const std::string& text, unsigned char* bytes, std::size_t size);

} // namespace tv::tables
