// The browser build's files keep no access lists (access_list.h): neither
// node's through Emscripten's layer, which the tests use, nor the page's own
// (platform/page/files.js).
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
