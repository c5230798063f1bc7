#pragma once

#include <filesystem>
#include <system_error>

namespace tv {

// Swaps two existing directory entries of one file system in one step, so that a reader sees
// either the old or the new entry under each name, never neither. Returns false with `error`
// set when the system cannot exchange them (then nothing changed).
bool ExchangePaths(const std::filesystem::path& a, const std::filesystem::path& b, std::error_code& error);

// Flushes a file or folder to the disk (a folder: its entries).
bool SyncPath(const std::filesystem::path& path);

// Whether this process may create and remove entries in `folder`.
bool CanWriteFolder(const std::filesystem::path& folder);

} // namespace tv
