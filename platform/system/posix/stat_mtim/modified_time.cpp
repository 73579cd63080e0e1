// The modification time where the system keeps it in st_mtim, as POSIX 2008
// names it (file_status.h).
#include "platform/system/posix/file_status.h"

int64_t ModifiedNs(const struct stat& info)
{
    return int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}
