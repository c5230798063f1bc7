/*
 * Translates C library errno values into FileCause, grouping several codes under one cause.
 */
#include "platform/FileSystem.h"

#include <cerrno>

namespace tv {

FileCause FileCauseFromErrno(int error)
{
    switch (error) {
    case 0:
        return FileCause::None;
    case ENOENT:
        return FileCause::FileNotFound;
    case ENOTDIR:
    // Paths that cannot be walked: a part that is not a folder, a name too long, or too many link
    // levels where ELOOP exists.
    case ENAMETOOLONG:
#ifdef ELOOP
    case ELOOP:
#endif
        return FileCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return FileCause::AccessDenied;
    case EBADF:
        return FileCause::InvalidFile;
    case ESPIPE:
        return FileCause::BadSeek;
    case EIO:
        return FileCause::HardIO;
#ifdef ETXTBSY
    // The #ifdef guards keep codes that a platform lacks out of the switch.
    case ETXTBSY:
#endif
    case EBUSY:
        return FileCause::SharingViolation;
    case ENOLCK:
        return FileCause::LockViolation;
    // Out of space and over quota both count as a full disk.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileCause::DiskFull;
    // Any other code, unknown ones included, becomes Generic.
    default:
        return FileCause::Generic;
    }
}

} // namespace tv
