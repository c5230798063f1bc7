#pragma once

// Where an installed set of tables came from, beside the tables: "crvx_manifest.json".

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tv::tables {

constexpr const char* ManifestFile = "crvx_manifest.json";
// A manifest is small; a larger file is not read.
constexpr std::uintmax_t MaxManifestBytes = 64u << 10;

struct Manifest {
    std::string source;                        // "server URL", "folder PATH", "package PATH" or the maker's own words
    std::string keyId;                         // the key that signed the package, empty for a folder
    std::string installed;                     // UTC, "YYYY-MM-DDTHH:MM:SSZ"; empty when never installed
    bool sample = false;                       // illustrative sample data, not official values
    std::map<std::string, std::string> sha256; // file name -> hex digest
};

// The manifest of `folder`, or nothing when it has none or it cannot be read as one.
std::optional<Manifest> ReadManifest(const std::filesystem::path& folder);
// Writes the manifest (replacing the file in one step). False when it cannot be written.
bool WriteManifest(const std::filesystem::path& folder, const Manifest& manifest);

// The SHA-256 of a file in hex, or empty when it cannot be read.
std::string FileSha256(const std::filesystem::path& file);
// The current time as the manifest writes it.
std::string NowUtc();

} // namespace tv::tables
