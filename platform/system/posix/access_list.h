// A file's access list beyond its permission bits (a POSIX ACL), as the
// system keeps it: Linux in an extended attribute (linux/access_list.cpp),
// Emscripten's (the browser's) not at all (emscripten/access_list.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The list of the file at `path`; empty when it has none.
int32_t ReadAccessList(const std::string& path, std::vector<uint8_t>& list);
// Gives the file open as `handle` that list, after its permission bits are
// set (with a list, the group's bits are the list's mask). Without
// `keep_group` the owning group's entry gives nothing, as the group's bits
// then do; an empty list removes one that the folder gave the new file.
int32_t GiveAccessList(int32_t handle, std::vector<uint8_t>& list, bool keep_group);
