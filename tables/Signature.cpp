/*
 * Signs and checks files with libsodium's pre-hashed Ed25519 functions. HashFile streams each file
 * into the hash state and enforces a size cap. The file also supplies the hex encoding and the
 * short key names that manifests use. VerifyFile checks the signature file's size and contents
 * before it hashes the data file once. It then tries each trusted key against a copy of that same
 * state and stops at the first match.
 */
#include "tables/Signature.h"

#include "engine/AsciiText.h"

#include <sodium.h>

#include <cstdio>
#include <fstream>

namespace tv::tables {

namespace {

bool InitSodium()
{
    // A function-local static runs sodium_init once, even when several callers arrive at the same
    // time, and later calls return the stored result.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Feeds the file into the pre-hashed signature state; false when it cannot be read or is too large.
bool HashFile(const std::filesystem::path& file, crypto_sign_state& state, std::string& problem)
{
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        problem = "The update file cannot be read.";
        return false;
    }
    unsigned char buffer[1 << 16];
    std::size_t got;
    // The running total is checked before each block is hashed, so a file over MaxPackageBytes
    // (64u << 20, that is 64 MiB) is rejected without hashing past the limit.
    std::uintmax_t total = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        total += got;
        if (total > MaxPackageBytes) {
            std::fclose(in);
            problem = "The update file is larger than " + std::to_string(MaxPackageBytes >> 20) + " MiB.";
            return false;
        }
        crypto_sign_update(&state, buffer, got);
    }
    // When fread returns zero, the cause is either end of file or an error, and ferror tells them
    // apart.
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed)
        problem = "The update file cannot be read.";
    return !failed;
}

} // namespace

std::string ToHex(const unsigned char* bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * size);
    for (std::size_t i = 0; i < size; ++i) {
        // The high nibble comes first, so the byte 0xA5 becomes "a5", and the output is always
        // twice the input length.
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

bool FromHex(const std::string& text, unsigned char* bytes, std::size_t size)
{
    // The text must hold exactly two digits per byte, so a size of 32 needs 64 characters. When a
    // later digit is not hex, earlier bytes have already been written.
    if (text.size() != 2 * size)
        return false;
    for (std::size_t i = 0; i < size; ++i) {
        const int high = HexDigitValue(text[2 * i]), low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

std::string KeyId(const PublicKey& key)
{
    InitSodium();
    unsigned char hash[8];
    // An unkeyed 8-byte generic hash of the public key gives the 16 hex digits, so the same key
    // always gets the same id.
    crypto_generichash(hash, sizeof hash, key.data(), key.size(), nullptr, 0);
    return ToHex(hash, sizeof hash);
}

Verification VerifyFile(const std::filesystem::path& file, const std::filesystem::path& signatureFile,
                        const std::vector<TrustedKey>& keys)
{
    Verification result;
    if (!InitSodium()) {
        result.problem = "The signature cannot be checked.";
        return result;
    }
    std::error_code error;
    // The checks run in order (no file, wrong size, unreadable, no trusted keys), so the user
    // hears the first reason that applies.
    if (!std::filesystem::is_regular_file(signatureFile, error)) {
        result.problem = "The update file has no signature.";
        return result;
    }
    // Only exactly SignatureSize bytes are accepted, so a signature file of any other length is
    // refused before it is read.
    if (std::filesystem::file_size(signatureFile, error) != SignatureSize || error) {
        result.problem = "The update file's signature is not a signature.";
        return result;
    }
    unsigned char signature[SignatureSize];
    {
        std::ifstream in(signatureFile, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(signature), SignatureSize)) {
            result.problem = "The update file's signature cannot be read.";
            return result;
        }
    }
    if (keys.empty()) {
        result.problem = "This program trusts no signing key.";
        return result;
    }
    // The file is hashed once; each key checks the same prehash.
    crypto_sign_state state;
    crypto_sign_init(&state);
    if (!HashFile(file, state, result.problem))
        return result;
    for (const TrustedKey& key : keys) {
        // Finishing a verify uses up the state, so each key gets its own copy of the hashed state.
        crypto_sign_state copy = state;
        if (crypto_sign_final_verify(&copy, signature, key.key.data()) == 0) {
            result.ok = true;
            // The keyId reported belongs to the first key in list order that matches.
            result.keyId = KeyId(key.key);
            return result;
        }
    }
    result.problem = "The update file's signature does not match: it was changed or signed by a key this "
                     "program does not trust.";
    return result;
}

std::vector<unsigned char> SignFile(const std::filesystem::path& file,
                                    const std::array<unsigned char, SecretKeySize>& secretKey)
{
    if (!InitSodium())
        return {};
    crypto_sign_state state;
    crypto_sign_init(&state);
    std::string problem;
    // An unreadable or oversized file gives an empty vector, and the reason in problem is dropped.
    if (!HashFile(file, state, problem))
        return {};
    std::vector<unsigned char> signature(SignatureSize);
    // The length pointer may be null because the signature size is fixed at SignatureSize.
    crypto_sign_final_create(&state, signature.data(), nullptr, secretKey.data());
    return signature;
}

} // namespace tv::tables
