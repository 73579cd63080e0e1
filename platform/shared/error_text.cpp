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
// folder that is not empty on Windows, -39 on Linux).
const ErrorWords ERROR_WORDS[] = {
    {EACCES, "access denied"},       {EPERM, "not permitted"},         {ENOENT, "not found"},
    {ENOSPC, "disk full"},
#ifdef EDQUOT
    {EDQUOT, "disk quota full"},
#endif
    {EBUSY, "file in use"},          {EROFS, "read-only file system"}, {EEXIST, "already exists"},
    {EISDIR, "is a folder"},         {ENOTDIR, "not a folder"},        {ENOTEMPTY, "folder not empty"},
    {EIO, "input/output error"},     {ENAMETOOLONG, "name too long"},  {ELOOP, "too many links"},
    {EMFILE, "too many open files"}, {ENOMEM, "out of memory"},        {EFBIG, "file too large"},
    {EXDEV, "on another drive"},     {EILSEQ, "not a valid name"},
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
