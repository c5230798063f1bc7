// tvxsign: makes signing keys and signs update packages. Release packages are signed with a key
// kept outside the repository and the build tree (docs/updates.md); development builds make and
// trust a key of their own.
#include "tables/Signature.h"

#include <CLI/CLI.hpp>
#include <sodium.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace {

using tv::tables::PublicKeySize;
using tv::tables::SecretKeySize;

// ExitFailure is for I/O and key failures. ExitUsage is for parse errors and, in verify, a public
// key that does not decode.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 64;

// Reads only the first line and strips trailing CR and spaces, so a key saved with CRLF endings or
// trailing blanks still decodes. It returns false only when the file cannot be opened; an empty
// file gives empty text, which FromHex then judges.
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return true;
}

// Truncates, writes the text plus a newline, then sets the mode. The result is true only if the
// stream stayed good and chmod succeeded.
bool WriteText(const std::string& path, const std::string& text, mode_t mode)
{
    std::ofstream out(path, std::ios::trunc);
    out << text << '\n';
    out.close();
    return out.good() && ::chmod(path.c_str(), mode) == 0;
}

// A named environment variable takes precedence over the file; --key-env excludes --key, so at
// most one is given. The decoded key must fill the whole array, and the error reports the expected
// length as two hex digits per byte.
bool LoadSecretKey(const std::string& file, const std::string& variable, std::array<unsigned char, SecretKeySize>& key)
{
    std::string hex;
    if (!variable.empty()) {
        const char* value = std::getenv(variable.c_str());
        if (!value) {
            std::cerr << "tvxsign: " << variable << " is not set\n";
            return false;
        }
        hex = value;
    } else if (!ReadText(file, hex)) {
        std::cerr << "tvxsign: cannot read the key " << file << '\n';
        return false;
    }
    if (!tv::tables::FromHex(hex, key.data(), key.size())) {
        std::cerr << "tvxsign: the key is not " << 2 * SecretKeySize << " hex digits\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // libsodium must be initialised before any of its calls; a negative result means it could not
    // be.
    if (sodium_init() < 0)
        return ExitFailure;
    CLI::App app{"Makes signing keys and signs Tallyvest update packages", "tvxsign"};
    app.require_subcommand(1);

    std::string secretFile, publicFile, includeFile;
    CLI::App* keygen = app.add_subcommand("keygen", "Make a key pair (or keep the one in --secret)");
    keygen->add_option("--secret", secretFile, "Secret key file (hex), readable by its owner only")->required();
    keygen->add_option("--public", publicFile, "Public key file (hex)");
    keygen->add_option("--include", includeFile, "C++ include naming the public key as the development key");

    // These variables are shared by sign and verify. Exactly one subcommand is parsed, so they
    // hold that subcommand's values.
    std::string keyFile, keyVariable, file, signatureFile;
    CLI::App* sign = app.add_subcommand("sign", "Sign FILE into FILE.sig");
    auto* keyOption = sign->add_option("--key", keyFile, "Secret key file (hex)");
    sign->add_option("--key-env", keyVariable, "Environment variable holding the secret key (hex)")
        ->excludes(keyOption);
    sign->add_option("FILE", file, "The file to sign")->required();
    sign->add_option("-o,--output", signatureFile, "The signature file (default FILE.sig)");

    std::string publicHex;
    CLI::App* verify = app.add_subcommand("verify", "Check FILE against FILE.sig and a public key");
    verify->add_option("--public", publicHex, "Public key (hex)")->required();
    verify->add_option("FILE", file, "The signed file")->required();
    verify->add_option("SIGNATURE", signatureFile, "The signature file (default FILE.sig)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error. Help returns 0; any other parse error becomes
        // ExitUsage.
        return app.exit(error) == 0 ? 0 : ExitUsage;
    }

    if (*keygen) {
        std::array<unsigned char, SecretKeySize> secret{};
        unsigned char publicKey[PublicKeySize];
        std::string hex;
        // keygen keeps an existing key. If the secret file reads and decodes, the public half is
        // derived from the ed25519 secret key. Otherwise a fresh pair is made and the secret is
        // written with owner-only mode 0600, replacing whatever unreadable or malformed text was
        // there.
        if (ReadText(secretFile, hex) && tv::tables::FromHex(hex, secret.data(), secret.size())) {
            crypto_sign_ed25519_sk_to_pk(publicKey, secret.data());
        } else {
            crypto_sign_keypair(publicKey, secret.data());
            if (!WriteText(secretFile, tv::tables::ToHex(secret.data(), secret.size()), 0600)) {
                std::cerr << "tvxsign: cannot write " << secretFile << '\n';
                return ExitFailure;
            }
        }
        const std::string publicText = tv::tables::ToHex(publicKey, PublicKeySize);
        // The public file and the include are optional outputs. A failure writing either returns
        // ExitFailure with no message.
        if (!publicFile.empty() && !WriteText(publicFile, publicText, 0644))
            return ExitFailure;
        if (!includeFile.empty() && !WriteText(includeFile,
                                               "// Made by the build: the development signing key's public half.\n"
                                               "static const char kDevelopmentKey[] = \"" +
                                                   publicText + "\";",
                                               0644))
            return ExitFailure;
        std::cout << publicText << '\n';
        return 0;
    }
    // keygen has already returned, so this default (FILE plus SignatureSuffix) applies to both
    // sign and verify.
    if (signatureFile.empty())
        signatureFile = file + tv::tables::SignatureSuffix;
    if (*sign) {
        std::array<unsigned char, SecretKeySize> secret{};
        if (!LoadSecretKey(keyFile, keyVariable, secret))
            return ExitFailure;
        // An empty signature means the file could not be read. The secret is zeroed right after
        // signing, before any later return.
        const std::vector<unsigned char> signature = tv::tables::SignFile(file, secret);
        sodium_memzero(secret.data(), secret.size());
        if (signature.empty()) {
            std::cerr << "tvxsign: cannot read " << file << '\n';
            return ExitFailure;
        }
        std::ofstream out(signatureFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(signature.data()), static_cast<std::streamsize>(signature.size()));
        // The exit status follows whether the signature bytes were flushed without error.
        return out.flush() ? 0 : ExitFailure;
    }
    // Only verify reaches this point, because keygen and sign both return. The given key, labelled
    // "given", is the only key VerifyFile is allowed to accept.
    tv::tables::TrustedKey key{{}, "given"};
    if (!tv::tables::FromHex(publicHex, key.key.data(), key.key.size())) {
        std::cerr << "tvxsign: the public key is not " << 2 * PublicKeySize << " hex digits\n";
        // A malformed public key is a usage error here, while a malformed secret key in sign is
        // ExitFailure.
        return ExitUsage;
    }
    const tv::tables::Verification result = tv::tables::VerifyFile(file, signatureFile, {key});
    if (!result.ok) {
        std::cerr << "tvxsign: " << result.problem << '\n';
        return ExitFailure;
    }
    std::cout << "good signature by key " << result.keyId << '\n';
    return 0;
}
