// Emscripten's file system (the browser's) keeps no access lists (access_list.h).
#include "platform/system/posix/access_list.h"

int32_t ReadAccessList(const std::string&, std::vector<uint8_t>& list)
{
    list.clear();
    return 0;
}

int32_t GiveAccessList(int32_t, std::vector<uint8_t>&, bool)
{
    return 0;
}
