// The game's file operations are the system's own.
#include "platform/files.h"

#include "platform/front/device.h"
#include "platform/shared/system_files.h"

// Passes each file operation straight to its System counterpart and hands the result back
// unchanged, negated error codes included, with a successful rename alone doing something more.
int32_t MakeDirectory(const std::string& path)
{
    return SystemMakeDirectory(path);
}
int32_t OpenForReading(const std::string& path)
{
    return SystemOpenForReading(path);
}
int32_t OpenForWriting(const std::string& path)
{
    return SystemOpenForWriting(path);
}
int32_t CreateNewFile(const std::string& path)
{
    return SystemCreateNewFile(path);
}
int32_t ReadFile(int32_t handle, uint8_t* buffer, int32_t count)
{
    return SystemReadFile(handle, buffer, count);
}
int32_t WriteFile(int32_t handle, const uint8_t* buffer, int32_t count)
{
    return SystemWriteFile(handle, buffer, count);
}
int32_t FlushFile(int32_t handle)
{
    return SystemFlushFile(handle);
}
int32_t CloseFile(int32_t handle)
{
    return SystemCloseFile(handle);
}
int32_t DeleteFile(const std::string& path)
{
    return SystemDeleteFile(path);
}
// Renaming is the step that puts a finished save under its final name, so the device is told here
// and not after each write.
int32_t RenameFile(const std::string& from, const std::string& to)
{
    int32_t result = SystemRenameFile(from, to);
    // Failures are negative, so a rename that did not happen announces nothing.
    if (result >= 0)
        KeepSavedFile(to);
    // KeepSavedFile returns no value, so the caller sees only the rename's own result.
    return result;
}
int32_t TestWriteAccess(const std::string& path)
{
    return SystemTestWriteAccess(path);
}
int32_t CopyFileOwnership(int32_t handle, const std::string& model)
{
    return SystemCopyFileOwnership(handle, model);
}
