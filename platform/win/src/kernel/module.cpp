/*
 * Provides the Windows loader on top of dlopen. Each module seen gets one record, found by its
 * host path, and the address of the instance inside that record is the module handle. Records are
 * not removed, so a handle keeps its identity through unloading and reloading. LoadLibraryW and
 * FreeLibrary count loads and call DllMain on the first load and the last release, while lookups
 * hold a module mapped just for their own duration. Records and simulated load failures share one
 * table and its recursive lock.
 */
#include <win/module.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <winsim/modules.h>

#include "kernel/module_names.h"
#include "kernel/module_table.h"
#include "kernel/path_map.h"
#include "kernel/text_encoding.h"

namespace win::detail {

namespace {

using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, void*);

struct ModuleRecord {
    HINSTANCE__ instance{};  // its address is the module's HINSTANCE, stable for the process
    std::string path;
    void* handle = nullptr;  // the dlopen reference held while loadCount > 0 (main: always)
    int loadCount = 0;       // LoadLibraryW references
    bool main = false;
};

// One recursive lock: DllMain and static initialisers of a module being mapped call back into
// the loader on the same thread.
struct ModuleTable {
    std::recursive_mutex mutex;
    // Held by pointer because module handles are addresses inside the records, which must not move
    // when the vector grows.
    std::vector<std::unique_ptr<ModuleRecord>> records;
    std::map<std::string, DWORD> failures;  // by module key
    winsim::CallLog log;
};

// Never destroyed: modules free libraries from their static destructors at exit.
ModuleTable& table() {
    static ModuleTable* modules = new ModuleTable;
    return *modules;
}

std::string executablePath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the path is empty.
    return error ? std::string() : path.lexically_normal().string();
}

// Two handles to the same loaded object give the same link map, so the map can be compared to tell
// modules apart.
link_map* linkMapOf(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) {
        return nullptr;
    }
    return map;
}

// A bare name is looked for in this library's own folder first, as its run path ($ORIGIN) would
// have it: dlopen cannot be relied on for that, since a sanitizer's dlopen interceptor makes the
// sanitizer runtime the caller whose run path counts. Then the system's library search.
std::string resolvedHostName(const std::string& host) {
    // dlopen takes a name with a slash as a path and does no search for it.
    if (host.find('/') != std::string::npos) {
        return host;
    }
    Dl_info self;
    // The address of this very function tells dladdr which file contains this code.
    if (dladdr(reinterpret_cast<void*>(&resolvedHostName), &self) == 0 ||
        self.dli_fname == nullptr) {
        return host;
    }
    const std::filesystem::path candidate =
        std::filesystem::path(self.dli_fname).parent_path() / host;
    std::error_code error;
    return std::filesystem::exists(candidate, error) ? candidate.string() : host;
}

std::string pathOfHandle(void* handle) {
    const link_map* map = linkMapOf(handle);
    // The main program's link map has an empty name, so its path comes from the executable link
    // instead.
    if (map == nullptr || map->l_name == nullptr || *map->l_name == 0) {
        return executablePath();
    }
    std::filesystem::path path(map->l_name);
    std::error_code error;
    // Records are matched by path text, so the path is made absolute and then normalised:
    // "/opt/a/../b.so" becomes "/opt/b.so".
    if (path.is_relative()) {
        path = std::filesystem::absolute(path, error);
    }
    return path.lexically_normal().string();
}

// dlsym also searches the libraries a module depends on; only the module's own definition
// counts, as with the exports of a Windows module.
void* ownSymbol(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        return nullptr;
    }
    Dl_info info;
    link_map* owner = nullptr;
    if (dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) {
        return nullptr;
    }
    // Without this comparison, a module that has no DllMain could have the DllMain of one of its
    // dependencies called in its place.
    return owner == linkMapOf(handle) ? symbol : nullptr;
}

// Creates the main module's record on first use. The caller must hold the table lock, as for the
// other record functions here.
ModuleRecord& mainRecord() {
    ModuleTable& modules = table();
    for (const auto& record : modules.records) {
        if (record->main) {
            return *record;
        }
    }
    auto record = std::make_unique<ModuleRecord>();
    record->main = true;
    record->path = executablePath();
    record->handle = dlopen(nullptr, RTLD_LAZY);
    modules.records.push_back(std::move(record));
    return *modules.records.back();
}

ModuleRecord& recordFor(const std::string& path) {
    // The main record has to exist before the search, so that the executable's path finds it and
    // does not get a second, ordinary record.
    mainRecord();
    ModuleTable& modules = table();
    for (const auto& record : modules.records) {
        if (record->path == path) {
            return *record;
        }
    }
    auto record = std::make_unique<ModuleRecord>();
    record->path = path;
    modules.records.push_back(std::move(record));
    return *modules.records.back();
}

ModuleRecord* findByInstance(HINSTANCE module) {
    for (const auto& record : table().records) {
        // Compares addresses without reading through the handle, so an unknown handle simply
        // yields null.
        if (&record->instance == module) {
            return record.get();
        }
    }
    return nullptr;
}

// Here null stands for the main module; callers for which null means something else use
// findByInstance directly.
ModuleRecord* findRecord(HINSTANCE module) {
    return module == nullptr ? &mainRecord() : findByInstance(module);
}

// A dlopen handle to a module for the length of one lookup; modules without a LoadLibraryW
// reference (found by GetModuleHandleW) are held by a temporary reference, or found unmapped.
class HeldModule {
  public:
    explicit HeldModule(const ModuleRecord& record) {
        if (record.main || record.loadCount > 0) {
            m_handle = record.handle;
        } else {
            // RTLD_NOLOAD takes a reference only if the module is already mapped. For an unloaded
            // module the handle stays null, which callers read as "not mapped".
            m_handle = dlopen(record.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
            m_owned = m_handle != nullptr;
        }
    }
    // A copy would close the same temporary reference a second time.
    HeldModule(const HeldModule&) = delete;
    HeldModule& operator=(const HeldModule&) = delete;
    ~HeldModule() {
        // A handle borrowed from the record is not closed, since that would use up the reference
        // held for LoadLibraryW.
        if (m_owned) {
            dlclose(m_handle);
        }
    }
    void* handle() const { return m_handle; }

  private:
    void* m_handle = nullptr;
    bool m_owned = false;
};

std::wstring fileNameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    return widen(cut == std::string::npos ? path : path.substr(cut + 1));
}

std::optional<std::string> keyOfName(const wchar_t* name) {
    // Null is tested first because a wstring_view cannot be built from a null pointer.
    return name == nullptr ? std::nullopt : moduleKeyOfName(name);
}

}  // namespace

std::optional<ModuleInfo> moduleInfo(HINSTANCE module) {
    std::lock_guard lock(table().mutex);
    const ModuleRecord* record = findRecord(module);
    // The temporary lives just for this test; the result is copied text and needs no mapping.
    if (record == nullptr || HeldModule(*record).handle() == nullptr) {
        return std::nullopt;
    }
    return ModuleInfo{record->path, record->main};
}

bool withOwnSymbol(HINSTANCE module, const char* name, const std::function<void(void*)>& use) {
    std::lock_guard lock(table().mutex);
    const ModuleRecord* record = findRecord(module);
    if (record == nullptr) {
        return false;
    }
    const HeldModule held(*record);
    if (held.handle() == nullptr) {
        return false;
    }
    // Runs while `held` still keeps the module mapped, so the address is good inside the callback.
    // True is returned even for a null symbol, which lets callers tell a missing export from a
    // missing module.
    use(ownSymbol(held.handle(), name));
    return true;
}

std::wstring moduleLabel(HINSTANCE module) {
    if (module == nullptr) {
        return L"null";
    }
    std::lock_guard lock(table().mutex);
    const ModuleRecord* record = findByInstance(module);
    return record == nullptr ? L"unknown" : fileNameOf(record->path);
}

}  // namespace win::detail

using namespace win::detail;

HMODULE LoadLibraryW(LPCWSTR name) {
    ModuleTable& modules = table();
    std::lock_guard lock(modules.mutex);
    // Logged before any check, so failed attempts appear in the log too.
    modules.log.add("LoadLibraryW", name == nullptr ? L"null" : name);
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::optional<std::string> host = moduleHostName(name);
    if (!host) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Looked up before dlopen, so a simulated failure maps nothing and runs no initialisers. The
    // key is the file name alone: a failure set for "a.dll" also stops "Z:\x\a.dll".
    if (const auto failure = modules.failures.find(moduleKey(*host));
        failure != modules.failures.end()) {
        SetLastError(failure->second);
        return nullptr;
    }
    // RTLD_NOW makes unresolved functions fail here and not at their first call; RTLD_LOCAL keeps
    // the module's symbols out of the lookups of others.
    void* handle = dlopen(resolvedHostName(*host).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    ModuleRecord& record = recordFor(pathOfHandle(handle));
    // The main module is not counted and gets no DllMain call, so the extra reference goes
    // straight back.
    if (record.main) {
        dlclose(handle);
        return &record.instance;
    }
    if (record.loadCount > 0) {
        // The record already holds a reference of its own.
        dlclose(handle);
        ++record.loadCount;
        return &record.instance;
    }
    // Handle and count are set before DllMain runs. If DllMain loads its own module again, that
    // call finds a count of 1 and raises it to 2, and does not start a second attach.
    record.handle = handle;
    record.loadCount = 1;
    if (void* entry = ownSymbol(handle, "DllMain")) {
        const auto dllMain = reinterpret_cast<DllMainFunction>(entry);
        // A refused attach is followed by a detach call, and only then by dlclose, as the code of
        // DllMain must still be mapped.
        if (!dllMain(&record.instance, DLL_PROCESS_ATTACH, nullptr)) {
            dllMain(&record.instance, DLL_PROCESS_DETACH, nullptr);
            record.loadCount = 0;
            record.handle = nullptr;
            dlclose(handle);
            SetLastError(ERROR_DLL_INIT_FAILED);
            return nullptr;
        }
    }
    return &record.instance;
}

BOOL FreeLibrary(HMODULE module) {
    ModuleTable& modules = table();
    std::lock_guard lock(modules.mutex);
    modules.log.add("FreeLibrary", moduleLabel(module));
    // Null is an invalid handle here and does not stand for the main module.
    ModuleRecord* record = module == nullptr ? nullptr : findByInstance(module);
    if (record == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (record->main) {
        return TRUE;
    }
    // A module known only through GetModuleHandleW has a count of 0, so there is no load to give
    // back.
    if (record->loadCount == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--record->loadCount > 0) {
        return TRUE;
    }
    // Kept in a local variable because DllMain may load the module again and so store a new
    // reference in the record. The dlclose at the end must release the old one.
    void* handle = record->handle;
    if (void* entry = ownSymbol(handle, "DllMain")) {
        reinterpret_cast<DllMainFunction>(entry)(&record->instance, DLL_PROCESS_DETACH, nullptr);
    }
    // DllMain may have loaded the module again; that load holds its own reference.
    if (record->loadCount == 0) {
        record->handle = nullptr;
    }
    dlclose(handle);
    return TRUE;
}

HMODULE GetModuleHandleW(LPCWSTR name) {
    ModuleTable& modules = table();
    std::lock_guard lock(modules.mutex);
    if (name == nullptr) {
        return &mainRecord().instance;
    }
    const std::optional<std::string> host = moduleHostName(name);
    // Finds a module only if it is already mapped, but a successful call still adds a reference.
    // It is closed below, so asking for a handle does not keep the module loaded.
    void* handle =
        host ? dlopen(resolvedHostName(*host).c_str(), RTLD_LAZY | RTLD_NOLOAD) : nullptr;
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    ModuleRecord& record = recordFor(pathOfHandle(handle));
    dlclose(handle);
    return &record.instance;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    const std::optional<ModuleInfo> info = moduleInfo(module);
    if (!info) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const std::wstring path = moduleWindowsPath(info->path);
    // The terminator needs a place too: a path of 10 characters needs size 11. With size 10, nine
    // characters and a zero are written and 10 is returned, so a result equal to the size means
    // the path was cut.
    if (path.size() < size) {
        std::wmemcpy(buffer, path.data(), path.size());
        buffer[path.size()] = 0;
        return static_cast<DWORD>(path.size());
    }
    std::wmemcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // Names below 0x10000 are ordinals on Windows.
    if (reinterpret_cast<std::uintptr_t>(name) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* symbol = nullptr;
    // False means that the module is not mapped; a null symbol means that it is mapped but does
    // not export the name. The two cases set different errors.
    if (!withOwnSymbol(module, name, [&symbol](void* found) { symbol = found; })) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

namespace winsim::modules {

void failLoad(const wchar_t* name, DWORD error) {
    if (const std::optional<std::string> key = keyOfName(name)) {
        std::lock_guard lock(table().mutex);
        // A second call for the same module replaces the error. It takes effect on later loads; a
        // module that is already loaded stays so.
        table().failures[*key] = error;
    }
}

void allowLoad(const wchar_t* name) {
    if (const std::optional<std::string> key = keyOfName(name)) {
        std::lock_guard lock(table().mutex);
        table().failures.erase(*key);
    }
}

CallLog& log() {
    return table().log;
}

int loadCount(const wchar_t* name) {
    const std::optional<std::string> key = keyOfName(name);
    if (!key) {
        return 0;
    }
    std::lock_guard lock(table().mutex);
    int count = 0;
    for (const auto& record : table().records) {
        // Files of the same name in different folders have separate records but one key, so their
        // counts are added: two loads from one folder and one from another give 3.
        if (!record->main && moduleKey(record->path) == *key) {
            count += record->loadCount;
        }
    }
    return count;
}

// Clears simulated failures and the log; loaded modules and their counts remain.
void reset() {
    std::lock_guard lock(table().mutex);
    table().failures.clear();
    table().log.clear();
}

}  // namespace winsim::modules
