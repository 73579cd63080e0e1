// The system's own file operations, with negated errno results, as the
// backends' file services (platform/files.h) pass them on.
#pragma once
#include <cstdint>
#include <string>

int32_t SystemMakeDirectory(const std::string& path);
int32_t SystemOpenForReading(const std::string& path);
int32_t SystemCreateNewFile(const std::string& path);
int32_t SystemReadFile(int32_t handle, uint8_t* buffer, int32_t count);
int32_t SystemWriteFile(int32_t handle, const uint8_t* buffer, int32_t count);
int32_t SystemFlushFile(int32_t handle);
int32_t SystemCloseFile(int32_t handle);
int32_t SystemDeleteFile(const std::string& path);
int32_t SystemRenameFile(const std::string& from, const std::string& to);
int32_t SystemTestWriteAccess(const std::string& path);
int32_t SystemCopyFileOwnership(int32_t handle, const std::string& model);
