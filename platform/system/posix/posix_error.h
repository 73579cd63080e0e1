// The negated errno of the system call that just failed.
#pragma once
#include <cerrno>
#include <cstdint>

inline int32_t Errno()
{
    return errno ? -errno : -EIO;
}
