/*
 * Reads and writes inventory files on disk. RecognizeFile reads only the first line and passes it
 * to RecognizeFormat to choose between the older text readers and the current binary one.
 * ReadWholeFile loads a file under a size limit and reports a FileCause on failure.
 * WriteFileAtomically writes to a fresh temporary name beside the target, flushes it, copies the
 * target's permissions and renames it into place, removing the temporary file if any step fails.
 */
#include "document/InventoryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace tv {

int RecognizeFormat(std::string_view fileBytes)
{
    // Without a newline, find returns npos and substr takes the whole text as the first line.
    std::string_view line = fileBytes.substr(0, fileBytes.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::string mark(line);
    // Because quotes are deleted, a first line of "TVX 2" in quotes and one of TVX 2 without
    // quotes both match.
    std::erase(mark, '"');
    if (mark == "TVX 1")
        return 1;
    if (mark == "TVX 2")
        return 2;
    if (mark == "TVX 3")
        return 3;
    return 0;
}

int RecognizeFile(const std::filesystem::path& path)
{
    // A file too large for an inventory goes unread to the current-format reader, which refuses it.
    std::error_code error;
    // If file_size fails, the error is set and this early return is skipped, so the file is still
    // opened and read below.
    if (std::filesystem::is_regular_file(path, error) &&
        std::filesystem::file_size(path, error) > MaxInventoryFileSize && !error)
        return 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 0;
    std::string line;
    char buffer[4096];
    // Reading stops at the first newline or once the line passes the limit; a file with no newline
    // is read in 4096-byte chunks until just past MaxInventoryFileSize.
    while (line.size() <= MaxInventoryFileSize && file.read(buffer, sizeof buffer).gcount() > 0) {
        const std::string_view chunk(buffer, static_cast<size_t>(file.gcount()));
        const size_t end = chunk.find('\n');
        line.append(chunk.substr(0, end));
        if (end != std::string_view::npos)
            break;
    }
    return RecognizeFormat(line);
}

FileRead ReadWholeFile(const std::filesystem::path& path, std::string& bytes, FileCause& cause, uintmax_t limit)
{
    bytes.clear();
    std::error_code sizeError;
    const bool regular = std::filesystem::is_regular_file(path, sizeError);
    const uintmax_t size = regular ? std::filesystem::file_size(path, sizeError) : 0;
    if (regular && !sizeError && size > limit) {
        cause = FileCause::None;
        return FileRead::TooLarge;
    }
    // errno is cleared so that a value left from an earlier call is not taken as the cause of an
    // OpenFile failure.
    errno = 0;
    std::FILE* file = OpenFile(path, "rb");
    if (!file) {
        cause = FileCauseFromErrno(errno);
        return FileRead::Failed;
    }
    if (regular && !sizeError)
        bytes.reserve(static_cast<size_t>(size));
    // A file that grows while it is read, or one that is not a regular file, is read no further
    // than one byte past the limit.
    char buffer[1 << 16];
    while (bytes.size() <= limit) {
        // Each read is capped so the total can reach at most limit + 1 bytes; for example, with a
        // limit of 100 and 90 bytes held, at most 11 more are read, and 101 bytes reveal that the
        // file is too large.
        const auto room = static_cast<size_t>(std::min<uintmax_t>(sizeof buffer, limit + 1 - bytes.size()));
        const size_t got = std::fread(buffer, 1, room, file);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        bytes.clear();
        // When the stream reports an error but errno is 0, HardIO is used as the cause.
        cause = error ? FileCauseFromErrno(error) : FileCause::HardIO;
        return FileRead::Failed;
    }
    if (bytes.size() > limit) {
        // Swapping with an empty string releases the buffer's memory, which clear alone would
        // keep.
        std::string().swap(bytes);
        cause = FileCause::None;
        return FileRead::TooLarge;
    }
    cause = FileCause::None;
    return FileRead::Read;
}

std::string TooLargeMessage(const std::string& path)
{
    // The shift turns bytes into MiB: (64 << 20) >> 20 gives 64.
    return "Unable to open '" + path + "'.  The file is larger than any inventory (more than " +
           std::to_string(MaxInventoryFileSize >> 20) + " MB).";
}

namespace {

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& path)
{
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
    char suffix[16];
    // The suffix is six hex digits of a 24-bit random value, so a target named file becomes
    // something like file.0a1b2c.tmp.
    std::snprintf(suffix, sizeof suffix, ".%06x.tmp", digits(generator));
    std::filesystem::path name = path;
    name += suffix;
    return name;
}

bool Fail(FileCause& cause, int error)
{
    cause = error ? FileCauseFromErrno(error) : FileCause::Generic;
    return false;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileCause& cause)
{
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    // Up to eight names are tried; only a name clash (EEXIST) leads to another try, and any other
    // open error returns at once.
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temporary = TemporaryNameBeside(path);
        errno = 0;
        file = CreateNewFile(temporary); // never takes over an existing file
        if (!file && errno != EEXIST)
            return Fail(cause, errno);
    }
    if (!file)
        return Fail(cause, EEXIST);

    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && FlushToDisk(file);
    // errno is saved before fclose can change it; a close error's errno is used only when the
    // write itself succeeded, so the first failure's cause is the one reported.
    int error = errno;
    bool closed = std::fclose(file) == 0;
    if (!closed && written)
        error = errno;
    std::error_code ignored;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ignored);
        return Fail(cause, error);
    }
    // The new file keeps the permissions the old one had.
    std::error_code statusError;
    auto status = std::filesystem::status(path, statusError);
    // Permissions are copied only when the target already exists as a regular file, and a failure
    // to set them does not stop the save.
    if (!statusError && std::filesystem::is_regular_file(status))
        std::filesystem::permissions(temporary, status.permissions(), ignored);

    std::error_code renameError;
    if (!ReplaceFileAtomically(temporary, path, renameError)) {
        std::filesystem::remove(temporary, ignored);
        cause = renameError ? FileCauseFromSystemError(renameError) : FileCause::Generic;
        return false;
    }
    cause = FileCause::None;
    return true;
}

} // namespace tv
