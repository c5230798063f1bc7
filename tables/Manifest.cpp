/*
 * Reads and writes the JSON manifest that records where an installed set came from and the SHA-256
 * of each of its files, and supplies the digest and timestamp helpers that the install uses.
 * Reading is lenient: missing or wrongly typed fields become empty or false instead of failing the
 * read. Writing goes through a temporary file that is then renamed over the target.
 */
#include "tables/Manifest.h"

#include "tables/Signature.h"
#include "tables/TableSet.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <cstdio>
#include <ctime>
#include <fstream>

namespace tv::tables {

std::optional<Manifest> ReadManifest(const std::filesystem::path& folder)
{
    std::string bytes, problem;
    // The read is capped at MaxManifestBytes, so an oversized file is treated like a missing one.
    if (!ReadBoundedFile(folder / ManifestFile, MaxManifestBytes, bytes, problem))
        return std::nullopt;
    // The parse does not throw: malformed JSON gives a discarded value, which is not an object, so
    // the function returns nothing.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    // A key that is absent or not a string reads as empty text, so "keyId": 5 gives an empty
    // keyId.
    auto text = [&](const char* key) {
        const auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    Manifest manifest;
    manifest.source = text("source");
    manifest.keyId = text("keyId");
    manifest.installed = text("installed");
    const auto sample = json.find("sample");
    manifest.sample = sample != json.end() && sample->is_boolean() && sample->get<bool>();
    // Only string digests are kept; an entry of another type is dropped without failing the read.
    const auto files = json.find("sha256");
    if (files != json.end() && files->is_object())
        for (const auto& [name, digest] : files->items())
            if (digest.is_string())
                manifest.sha256[name] = digest.get<std::string>();
    return manifest;
}

bool WriteManifest(const std::filesystem::path& folder, const Manifest& manifest)
{
    nlohmann::json json = {{"source", manifest.source},
                           {"keyId", manifest.keyId},
                           {"installed", manifest.installed},
                           {"sample", manifest.sample},
                           {"sha256", manifest.sha256}};
    const std::filesystem::path target = folder / ManifestFile;
    // The temporary file is a dot-file in the same folder, so the rename stays on one file system
    // and replaces the target in one step.
    const std::filesystem::path temporary = folder / (std::string(".") + ManifestFile + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // A path in the source that is not UTF-8 cannot stop the install.
        out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // A failed write or flush returns before the rename, which leaves the existing manifest in
        // place.
        if (!out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    return !error;
}

std::string FileSha256(const std::filesystem::path& file)
{
    // A failed library start gives the same empty result as an unreadable file, so callers cannot
    // tell the two apart.
    if (sodium_init() < 0)
        return {};
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return {};
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    unsigned char buffer[1 << 16];
    std::size_t got;
    // Reads in 64 KiB blocks, so a file of any size is hashed in constant memory.
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        crypto_hash_sha256_update(&state, buffer, got);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed)
        return {};
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return ToHex(digest, sizeof digest);
}

std::string NowUtc()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The format always yields 20 characters, which fit the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace tv::tables
