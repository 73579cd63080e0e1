// The game's file operations are the system's own.
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/system_files.h"

// Hands each file call to its System counterpart with arguments and result unchanged, and finds
// the running program's own path through the kernel's /proc link.
int32_t MakeDirectory(const std::string& path) { return SystemMakeDirectory(path); }
int32_t OpenForReading(const std::string& path) { return SystemOpenForReading(path); }
int32_t CreateForWriting(const std::string& path) { return SystemCreateForWriting(path); }
int32_t ReadFile(int32_t handle, uint8_t* buffer, int32_t count) { return SystemReadFile(handle, buffer, count); }
int32_t WriteFile(int32_t handle, const uint8_t* buffer, int32_t count)
{
    return SystemWriteFile(handle, buffer, count);
}
int32_t FlushFile(int32_t handle) { return SystemFlushFile(handle); }
int32_t CloseFile(int32_t handle) { return SystemCloseFile(handle); }
int32_t DeleteFile(const std::string& path) { return SystemDeleteFile(path); }
int32_t RenameFile(const std::string& from, const std::string& to) { return SystemRenameFile(from, to); }

std::string ProgramFilePath()
{
    std::vector<char> buffer(4096);
    // readlink writes no terminating null, so only the returned length tells where the path ends.
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // A failed read gives -1 and ends as an empty path, which the installed game's
    // GameDataDirectory turns into a fatal error.
    if (length <= 0)
        return "";
    return std::string(buffer.data(), size_t(length));
}
