/*
 * Sorts errno values into the kinds callers can act on and joins the system's own text to a
 * description of the failed step.
 */
#include "base/SystemError.h"

#include <cerrno>
#include <cstring>

namespace orvex {

ErrorKind KindOfSystemError(int code) {
    switch (code) {
        case ENOENT:
            return ErrorKind::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return ErrorKind::PermissionDenied;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return ErrorKind::NoSpace;
        case ENAMETOOLONG:
            return ErrorKind::NameTooLong;
        case EISDIR:
        case ENOTDIR:
            return ErrorKind::NotAFile;
        case EWOULDBLOCK:
            return ErrorKind::Busy;
        default:
            return ErrorKind::Io;
    }
}

std::string SystemError() {
    return std::strerror(errno);
}

Failure SystemFailure(const std::string& what) {
    // Saved before anything else, since building the message allocates memory, and a library call
    // may change errno.
    const int code = errno;
    return Failure(KindOfSystemError(code), what + ": " + std::strerror(code));
}

Failure SystemFailure(const std::string& what, const std::error_code& error) {
    // Only the generic and system categories hold errno values; a number from another category
    // would be misread as one, so it becomes 0 and the kind Io.
    const int code =
        error.category() == std::generic_category() || error.category() == std::system_category()
            ? error.value()
            : 0;
    return Failure(code ? KindOfSystemError(code) : ErrorKind::Io, what + ": " + error.message());
}

}  // namespace orvex
