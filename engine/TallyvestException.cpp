/*
 * Builds the text shown when a file cannot be opened, choosing a sentence by the FileCause. Most
 * causes get the path prefix "Unable to open '<path>'." followed by the cause, with two blanks
 * between the sentences.
 */
#include "engine/TallyvestException.h"

namespace tv {

std::string OpenFailureMessage(FileCause cause, const std::string& path)
{
    const std::string prefix = "Unable to open '" + path + "'.  ";
    switch (cause) {
    // None returns its text without the path prefix.
    case FileCause::None:
        return "No error occurred.";
    case FileCause::FileNotFound:
        return prefix + "The file could not be located.";
    case FileCause::BadPath:
        return prefix + "All or part of the path is invalid.";
    case FileCause::TooManyOpenFiles:
        return prefix + "The permitted number of open files was exceeded.";
    case FileCause::AccessDenied:
        return prefix + "The file could not be accessed.";
    case FileCause::InvalidFile:
        return prefix + "There was an attempt to use an invalid file handle.";
    // This and DirectoryFull also leave out the path prefix.
    case FileCause::RemoveCurrentDir:
        return "The current working directory cannot be removed.";
    case FileCause::DirectoryFull:
        return "There are no more directory entries.";
    case FileCause::BadSeek:
        return prefix + "There was an error trying to set the file pointer.";
    case FileCause::HardIO:
        return prefix + "There was a hardware error.";
    case FileCause::SharingViolation:
        return prefix + "SHARE.EXE was not loaded, or a shared region was locked.";
    case FileCause::LockViolation:
        return prefix + "There was an attempt to lock a region that was already locked.";
    case FileCause::DiskFull:
        return prefix + "The disk is full.";
    case FileCause::EndOfFile:
        return prefix + "The end of file was reached.";
    // Generic breaks out to the unspecified text, which is also the fallback for any value the
    // switch does not name.
    case FileCause::Generic:
        break;
    }
    return prefix + "An unspecified error occurred.";
}

} // namespace tv
