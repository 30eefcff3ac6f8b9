// Open files behind the handles of CreateFileW.
#include <win/files.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include <winsim/files.h>

#include "kernel/file_entry.h"

namespace {

// Each open stream is owned by its map entry, whose deleter is fclose. The mutex guards both the
// map and the next handle value.
struct OpenFiles {
    std::mutex mutex;
    std::map<HANDLE, std::unique_ptr<FILE, int (*)(FILE*)>> files;
    std::uintptr_t next = 0x4000;  // handles are never reused
};

OpenFiles& openFiles() {
    static OpenFiles* table = new OpenFiles;  // never destroyed: used from static destructors
    return *table;
}

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD /*share*/, LPSECURITY_ATTRIBUTES /*security*/,
                   DWORD disposition, DWORD /*flags*/, HANDLE /*templateFile*/) {
    // Both values must match exactly, so asking for read and write access together is refused too.
    if (access != GENERIC_WRITE || disposition != CREATE_ALWAYS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::optional<std::string> host = win::detail::hostPathFor(path);
    if (!host) {
        return INVALID_HANDLE_VALUE;
    }
    // This check has to precede fopen, because "wb" empties an existing file at once. A missing
    // entry is no error, since fopen creates it.
    const std::optional<win::detail::FileEntry> entry = win::detail::readEntry(*host);
    if (entry && (entry->folder || (entry->attributes & FILE_ATTRIBUTE_READONLY) != 0)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(host->c_str(), "wb"), &std::fclose);
    if (!file) {
        SetLastError(win::detail::errorFor(errno, *host));
        return INVALID_HANDLE_VALUE;
    }
    OpenFiles& table = openFiles();
    std::lock_guard lock(table.mutex);
    auto* handle = reinterpret_cast<HANDLE>(table.next++);
    table.files.emplace(handle, std::move(file));
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written, LPVOID /*overlapped*/) {
    if (written != nullptr) {
        *written = 0;
    }
    OpenFiles& table = openFiles();
    // The lock is held during the write so that CloseHandle on another thread cannot close the
    // stream midway. Writes to different files therefore wait for each other too.
    std::lock_guard lock(table.mutex);
    const auto found = table.files.find(file);
    if (found == table.files.end()) {
        return fail(ERROR_INVALID_HANDLE);
    }
    if (bytes != 0 && buffer == nullptr) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    // Writing zero bytes succeeds even with a null buffer, provided the handle is open. fwrite may
    // only buffer the data, so a write failure can first show up in CloseHandle.
    const std::size_t done = bytes == 0 ? 0 : std::fwrite(buffer, 1, bytes, found->second.get());
    if (written != nullptr) {
        *written = static_cast<DWORD>(done);
    }
    return done == bytes ? TRUE : fail(ERROR_DISK_FULL);
}

BOOL CloseHandle(HANDLE handle) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(nullptr, &std::fclose);
    {
        OpenFiles& table = openFiles();
        std::lock_guard lock(table.mutex);
        const auto found = table.files.find(handle);
        if (found == table.files.end()) {
            return fail(ERROR_INVALID_HANDLE);
        }
        // Ownership leaves the table under the lock, but the stream is closed after it is
        // released, so a slow flush does not hold up other handles.
        file = std::move(found->second);
        table.files.erase(found);
    }
    // release() hands the stream to this one fclose, so the deleter does not close it again. The
    // handle is gone even when the final flush fails.
    return std::fclose(file.release()) == 0 ? TRUE : fail(ERROR_DISK_FULL);
}

// Counts the table's entries, so it drops as soon as CloseHandle has removed one.
int winsim::files::openFileHandles() {
    OpenFiles& table = openFiles();
    std::lock_guard lock(table.mutex);
    return static_cast<int>(table.files.size());
}
