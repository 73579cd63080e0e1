// The common causes of a failure in words (error_text.h), so that a player
// can act on the message; the code stays beside them for the rest.
#include "platform/shared/error_text.h"

#include <cerrno>

namespace {

struct ErrorWords {
    int32_t errno_value;
    const char* words;
};

// By the system's own numbers, which differ between systems (-41 is a
// folder that is not empty on Windows, -39 on Linux). Every code a save or
// the start's move of effects can meet is here; where two names share a
// number on a system (EAGAIN, EWOULDBLOCK) the first one's words stand.
// ELOOP is what an open that follows no link gives for a link put in a
// file's place, and what the system gives for a loop of links: in both, a
// link the game or the system refused to follow. EINVAL means too many
// things to word alone: where a save meets it (a FIFO or a device in the
// file's place), its message says what it is.
const ErrorWords ERROR_WORDS[] = {
    {EACCES, "access denied"},
    {EPERM, "not permitted"},
    {ENOENT, "not found"},
    {ENOSPC, "disk full"},
#ifdef EDQUOT
    {EDQUOT, "disk quota full"},
#endif
    {EBUSY, "file in use"},
    {ETXTBSY, "file in use by a running program"},
    {EROFS, "read-only file system"},
    {EEXIST, "already exists"},
    {EISDIR, "is a folder"},
    {ENOTDIR, "not a folder"},
    {ENOTEMPTY, "folder not empty"},
    {EIO, "input/output error"},
    {ENAMETOOLONG, "name too long"},
    {ELOOP, "refused link"},
    {EMLINK, "too many links to the file"},
    {EMFILE, "too many open files"},
    {ENFILE, "too many open files in the system"},
    {ENOMEM, "out of memory"},
    {EFBIG, "file too large"},
    {EOVERFLOW, "file too large"},
    {EXDEV, "on another drive"},
    {EILSEQ, "not a valid name"},
    {EAGAIN, "busy, try again"},
    {EINTR, "interrupted"},
    {ENODEV, "no such device"},
    {ENXIO, "no such device"},
    {ENOTSUP, "not supported by the file system"},
    {EOPNOTSUPP, "not supported by the file system"},
    {ENOSYS, "not supported by the system"},
    {EPIPE, "connection lost"},
#ifdef ESTALE
    {ESTALE, "network file gone stale"},
#endif
    {ETIMEDOUT, "timed out"},
    {EBADF, "file not open"},
    {EFAULT, "bad address"},
    {ERANGE, "out of range"},
    {E2BIG, "too large for the file system"},
};

}  // namespace

std::string ErrorCodeText(int32_t negated_code)
{
    std::string text = "error " + std::to_string(negated_code);
    for (const ErrorWords& entry : ERROR_WORDS)
        if (-entry.errno_value == negated_code)
            return text + ": " + entry.words;
    return text;
}
