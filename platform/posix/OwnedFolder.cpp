/*
 * Makes per-process scratch folders named prefix-PID-START-XXXXXX and removes those whose maker
 * has ended. The start time, read from /proc, tells a live owner from a later process given the
 * same PID; OwnerInName parses both numbers back out of a name. COwnedFolder creates one folder
 * when built and deletes it with its contents when destroyed.
 */
#include "platform/OwnedFolder.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

namespace {

namespace fs = std::filesystem;

constexpr size_t RandomPart = 6;

// Reads a whole number from `text` at `from`, up to the next '-' or the end; false unless the
// whole piece is digits.
template <typename Number> bool ReadNumber(const std::string& text, size_t& from, Number& number)
{
    // A missing '-' gives npos, which the min turns into the end of the text.
    const size_t end = std::min(text.find('-', from), text.size());
    if (end == from)
        return false;
    const auto [stop, error] = std::from_chars(text.data() + from, text.data() + end, number);
    if (error != std::errc() || stop != text.data() + end)
        return false;
    from = end;
    return true;
}

// The maker named in `name` ("prefix-PID-START-XXXXXX"), none when the name is not of that form.
std::optional<ProcessIdentity> OwnerInName(const std::string& name, const std::string& prefix)
{
    const std::string head = prefix + "-";
    if (name.compare(0, head.size(), head) != 0)
        return std::nullopt;
    ProcessIdentity owner;
    size_t at = head.size();
    // Example: prefix "tv" and name "tv-412-9001-a1b2c3" give pid 412 and start time 9001; a zero
    // pid, a missing dash or a random part not exactly six characters long gives none.
    if (!ReadNumber(name, at, owner.pid) || owner.pid <= 0 || at >= name.size() || name[at] != '-')
        return std::nullopt;
    ++at;
    if (!ReadNumber(name, at, owner.startTime) || at >= name.size() || name[at] != '-')
        return std::nullopt;
    ++at;
    if (name.size() - at != RandomPart)
        return std::nullopt;
    return owner;
}

} // namespace

std::optional<ProcessIdentity> IdentifyProcess(long pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!file || !std::getline(file, stat))
        return std::nullopt;
    // The name in parentheses may hold anything; the fields after its closing one are plain.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // After the name: state (3), then fields 4 to 21, then the start time (22).
    for (int index = 3; index < 22; ++index)
        fields >> field;
    ProcessIdentity identity;
    identity.pid = pid;
    if (!(fields >> identity.startTime))
        return std::nullopt;
    return identity;
}

ProcessIdentity ThisProcess()
{
    // Computed once; when /proc cannot be read the start time falls back to 0.
    static const ProcessIdentity self = IdentifyProcess(::getpid()).value_or(ProcessIdentity{::getpid(), 0});
    return self;
}

fs::path MakeOwnedFolder(const fs::path& parent, const std::string& prefix, std::string& problem,
                         const ProcessIdentity& owner)
{
    std::string path = (parent / (prefix + "-" + std::to_string(owner.pid) + "-" + std::to_string(owner.startTime) +
                                  "-" + std::string(RandomPart, 'X')))
                           .string();
    // mkdtemp replaces the six trailing X characters in place and creates the folder with
    // owner-only permissions; on failure the errno text goes to `problem` and the result is empty.
    if (!::mkdtemp(path.data())) {
        problem = std::strerror(errno);
        return {};
    }
    return path;
}

void RemoveAbandonedFolders(const fs::path& parent, const std::string& prefix)
{
    std::error_code error;
    for (fs::directory_iterator entries(parent, error), end; !error && entries != end; entries.increment(error)) {
        const fs::path path = entries->path();
        const std::optional<ProcessIdentity> owner = OwnerInName(path.filename().string(), prefix);
        if (!owner)
            continue;
        struct stat status {};
        // lstat does not follow links, so a symbolic link with a matching name is skipped, as is
        // anything not a folder or not owned by this effective user.
        if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
            continue;
        // An owner whose PID still runs with the same start time keeps its folder; a PID now held
        // by another process does not.
        if (IdentifyProcess(owner->pid) == owner)
            continue;
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
}

COwnedFolder::COwnedFolder(const fs::path& parent, const std::string& prefix)
    : m_path(MakeOwnedFolder(parent, prefix, m_problem))
{
}

COwnedFolder::~COwnedFolder()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
}

} // namespace tv
