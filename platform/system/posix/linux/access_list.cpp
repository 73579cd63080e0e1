// Linux keeps a file's access list as the extended attribute
// system.posix_acl_access (access_list.h); a file system without lists
// says so, and the file then has its permission bits alone.
#include "platform/system/posix/access_list.h"

#include <cerrno>
#include <sys/xattr.h>

#include "platform/system/posix/posix_error.h"

namespace {

const char ACCESS_LIST[] = "system.posix_acl_access";
// The entries follow a 4-byte header: tag (2 bytes), permissions (2), id
// (4), least significant byte first.
constexpr size_t ACCESS_LIST_HEADER = 4;
constexpr size_t ACCESS_LIST_ENTRY = 8;
constexpr int ACCESS_LIST_GROUP_OBJ = 0x04;

bool NoAccessList(int error)
{
    return error == ENODATA || error == ENOTSUP || error == ENOSYS;
}

}  // namespace

int32_t ReadAccessList(const std::string& path, std::vector<uint8_t>& list)
{
    list.clear();
    ssize_t size = getxattr(path.c_str(), ACCESS_LIST, nullptr, 0);
    if (size > 0) {
        list.resize(size_t(size));
        size = getxattr(path.c_str(), ACCESS_LIST, list.data(), list.size());
    }
    if (size < 0) {
        list.clear();
        return NoAccessList(errno) ? 0 : Errno();
    }
    list.resize(size_t(size));
    return 0;
}

int32_t GiveAccessList(int32_t handle, std::vector<uint8_t>& list, bool keep_group)
{
    if (list.empty())
        return fremovexattr(handle, ACCESS_LIST) == 0 || NoAccessList(errno) ? 0 : Errno();
    if (!keep_group)
        for (size_t at = ACCESS_LIST_HEADER; at + ACCESS_LIST_ENTRY <= list.size(); at += ACCESS_LIST_ENTRY)
            if ((list[at] | list[at + 1] << 8) == ACCESS_LIST_GROUP_OBJ)
                list[at + 2] = list[at + 3] = 0;
    return fsetxattr(handle, ACCESS_LIST, list.data(), list.size(), 0) == 0 ? 0 : Errno();
}
