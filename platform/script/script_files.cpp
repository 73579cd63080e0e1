// Scripted file operations: the system's own, unless a test has injected a
// fault for the operation and the path.
#include <vector>

#include "platform/script/script.h"
#include "platform/shared/system_files.h"

namespace {

// Each operation first asks InjectedFault whether a waiting fault matches it and, if so, returns
// that negative code instead of a result; otherwise the system's call runs. Calls that take a path
// match on it directly. Calls that take a handle look up the path recorded when the handle was
// opened, so opening, use and closing share that table.
struct FileFault {
    FileOperation operation;
    std::string path_part;
    int32_t code;
    int32_t after;
};

std::vector<FileFault> file_faults;
// Paths of open handles, so that faults on reads and writes can name a file.
std::vector<std::string> handle_paths;

// Returns the negated code of the first matching fault that is due, or 0 for none. With `after` 2,
// two matching calls pass (2 to 1, 1 to 0) and the third fails. An empty `path_part` matches every
// path.
int32_t InjectedFault(FileOperation operation, const std::string& path)
{
    for (size_t i = 0; i < file_faults.size(); i++) {
        FileFault& fault = file_faults[i];
        if (fault.operation != operation || path.find(fault.path_part) == std::string::npos)
            continue;
        if (fault.after > 0) {
            fault.after--;
            continue;
        }
        // Copied first, because the erase ends the life of what `fault` refers to. Erasing makes
        // each fault strike once.
        int32_t code = fault.code;
        file_faults.erase(file_faults.begin() + long(i));
        return -code;
    }
    return 0;
}

const std::string& HandlePath(int32_t handle)
{
    static const std::string none;
    if (handle < 0 || size_t(handle) >= handle_paths.size())
        return none;
    return handle_paths[size_t(handle)];
}

// Passes the handle through so that an open can return it directly. A failed open is negative and
// records nothing. Handle 5 with three entries grows the table to six, the gaps left empty.
int32_t RememberHandle(int32_t handle, const std::string& path)
{
    if (handle < 0)
        return handle;
    if (handle_paths.size() <= size_t(handle))
        handle_paths.resize(size_t(handle) + 1);
    handle_paths[size_t(handle)] = path;
    return handle;
}

}  // namespace

void InjectFileFault(FileOperation operation, const std::string& path_part, int32_t code, int32_t after)
{
    // A zero code would look like "no fault" to the callers of InjectedFault.
    if (code == 0)
        return;
    file_faults.push_back(FileFault{operation, path_part, code, after});
}

void ClearFileFaults()
{
    file_faults.clear();
}

int32_t MakeDirectory(const std::string& path)
{
    if (int32_t fault = InjectedFault(FILE_OP_MKDIR, path))
        return fault;
    return SystemMakeDirectory(path);
}

int32_t OpenForReading(const std::string& path)
{
    if (int32_t fault = InjectedFault(FILE_OP_OPEN_READ, path))
        return fault;
    return RememberHandle(SystemOpenForReading(path), path);
}

int32_t OpenForWriting(const std::string& path)
{
    if (int32_t fault = InjectedFault(FILE_OP_OPEN_WRITE, path))
        return fault;
    return RememberHandle(SystemOpenForWriting(path), path);
}

int32_t CreateNewFile(const std::string& path)
{
    if (int32_t fault = InjectedFault(FILE_OP_CREATE, path))
        return fault;
    return RememberHandle(SystemCreateNewFile(path), path);
}

int32_t ReadFile(int32_t handle, uint8_t* buffer, int32_t count)
{
    if (int32_t fault = InjectedFault(FILE_OP_READ, HandlePath(handle)))
        return fault;
    return SystemReadFile(handle, buffer, count);
}

int32_t WriteFile(int32_t handle, const uint8_t* buffer, int32_t count)
{
    // A count of 5 leaves 2 bytes written, a count of 1 none; the caller learns only the fault's
    // code.
    if (int32_t fault = InjectedFault(FILE_OP_WRITE, HandlePath(handle))) {
        // A failing write may have put part of its data on the disk first,
        // as a full disk does.
        if (count > 1)
            SystemWriteFile(handle, buffer, count / 2);
        return fault;
    }
    return SystemWriteFile(handle, buffer, count);
}

int32_t FlushFile(int32_t handle)
{
    if (int32_t fault = InjectedFault(FILE_OP_FLUSH, HandlePath(handle)))
        return fault;
    return SystemFlushFile(handle);
}

int32_t CloseFile(int32_t handle)
{
    // A copy, not a reference: the next line empties the entry, and the fault must still match the
    // old path.
    std::string path = HandlePath(handle);
    RememberHandle(handle, "");
    int32_t fault = InjectedFault(FILE_OP_CLOSE, path);
    // The real close runs even when a fault is due, so the handle does not leak; the fault's code
    // then replaces its result.
    int32_t result = SystemCloseFile(handle);
    return fault ? fault : result;
}

int32_t DeleteFile(const std::string& path)
{
    if (int32_t fault = InjectedFault(FILE_OP_DELETE, path))
        return fault;
    return SystemDeleteFile(path);
}

int32_t RenameFile(const std::string& from, const std::string& to)
{
    // Matched on the new name, so a fault meant for the old name does not strike here. The files
    // stay untouched when it does.
    if (int32_t fault = InjectedFault(FILE_OP_RENAME, to))
        return fault;
    return SystemRenameFile(from, to);
}

int32_t TestWriteAccess(const std::string& path)
{
    if (int32_t fault = InjectedFault(FILE_OP_ACCESS, path))
        return fault;
    return SystemTestWriteAccess(path);
}

int32_t CopyFileOwnership(int32_t handle, const std::string& model)
{
    if (int32_t fault = InjectedFault(FILE_OP_OWNERSHIP, HandlePath(handle)))
        return fault;
    return SystemCopyFileOwnership(handle, model);
}
