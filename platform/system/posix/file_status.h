// What a file's status says that POSIX systems keep under different names:
// Linux and Emscripten name the modification time st_mtim (stat_mtim/),
// macOS st_mtimespec.
#pragma once
#include <cstdint>
#include <sys/stat.h>

// The time of the file's last change, in nanoseconds since 1970.
int64_t ModifiedNs(const struct stat& info);
