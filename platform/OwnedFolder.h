#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tv {

// A running process as it can be told apart from a later one that reuses its number.
struct ProcessIdentity {
    long pid = 0;
    unsigned long long startTime = 0; // when it started, in the system's clock ticks since boot

    bool operator==(const ProcessIdentity&) const = default;
};

// The identity of a running process; none when no process has that number.
std::optional<ProcessIdentity> IdentifyProcess(long pid);
ProcessIdentity ThisProcess();

// Makes a new folder in `parent` that only this user can enter, named `prefix` + "-" + the pid and
// start time of `owner` + "-" + six random characters, so that another run can tell whether the
// process that made it still runs. Empty, with `problem` set, when it cannot be made.
std::filesystem::path MakeOwnedFolder(const std::filesystem::path& parent, const std::string& prefix,
                                      std::string& problem, const ProcessIdentity& owner = ThisProcess());

// Removes the folders of `parent` named as MakeOwnedFolder names them after `prefix` whose maker
// has ended: a killed run leaves them behind. A folder whose maker still runs (another instance
// of the program), a folder of another user, a link and any other name are left alone.
void RemoveAbandonedFolders(const std::filesystem::path& parent, const std::string& prefix);

// An owned folder that is removed, with everything in it, when this goes.
class COwnedFolder {
public:
    COwnedFolder(const std::filesystem::path& parent, const std::string& prefix);
    ~COwnedFolder();
    COwnedFolder(const COwnedFolder&) = delete;
    COwnedFolder& operator=(const COwnedFolder&) = delete;

    bool Valid() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }
    const std::string& Problem() const { return m_problem; }

private:
    std::string m_problem;
    std::filesystem::path m_path;
};

} // namespace tv
