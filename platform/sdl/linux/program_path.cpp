// The running program's own path on Linux.
#include <unistd.h>
#include <vector>

#include "platform/files.h"

std::string ProgramFilePath()
{
    std::vector<char> buffer(4096);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0)
        return "";
    return std::string(buffer.data(), size_t(length));
}
