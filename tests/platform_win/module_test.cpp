/*
 * Exercises LoadLibraryW, FreeLibrary, GetModuleHandleW, GetModuleFileNameW and GetProcAddress on
 * two small test modules. Three pieces of global state are involved: the load counts and log in
 * winsim::modules, the drive table in winsim::paths and the DllMain calls gathered by
 * dll_main_probe. The fixture resets all three and maps the drives before each test. A test then
 * loads by name, checks handle, count, last error and recorded calls, and frees what it loaded.
 */
#include <win/module.h>

#include <winsim/modules.h>
#include <winsim/paths.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dll_main_probe.h"
#include "module_paths.h"

namespace {

using AnswerFunction = int (*)();

class Modules : public testing::Test {
  protected:
    // The drives are mapped after paths::reset, which drops existing mappings; the other way
    // round, the L: paths used below would not resolve.
    void SetUp() override {
        winsim::modules::reset();
        winsim::paths::reset();
        module_paths::mapDrives();
        dll_main_probe::reset();
    }
    // A failed ASSERT leaves a test before its FreeLibrary calls, so the cleanup can't be left to
    // the test bodies.
    void TearDown() override {
        winsim::modules::reset();
        winsim::paths::reset();
        dll_main_probe::reset();
    }

    static std::wstring modulePath(const wchar_t* file) {
        return module_paths::windowsLibDirectory() + L"\\" + file;
    }
};

// The load count goes 1, 2, 1, 0, and DllMain runs only on the steps from 0 to 1 and from 1 to 0.
// Both calls must receive the handle that LoadLibraryW returned.
TEST_F(Modules, DllMainAttachesOnFirstLoadAndDetachesOnLastFree) {
    HMODULE first = LoadLibraryW(L"wintest_module");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dll_main_probe::calls(), (std::vector<DllMainCall>{{first, DLL_PROCESS_ATTACH}}));
    EXPECT_EQ(winsim::modules::loadCount(L"wintest_module.dll"), 1);

    HMODULE second = LoadLibraryW(L"wintest_module.dll");
    EXPECT_EQ(second, first);
    EXPECT_EQ(winsim::modules::loadCount(L"wintest_module.dll"), 2);
    EXPECT_EQ(dll_main_probe::calls().size(), 1u);

    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(dll_main_probe::calls().size(), 1u);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(dll_main_probe::calls(),
              (std::vector<DllMainCall>{{first, DLL_PROCESS_ATTACH}, {first, DLL_PROCESS_DETACH}}));
    EXPECT_EQ(winsim::modules::loadCount(L"wintest_module.dll"), 0);

    // No reference left: the stand-in refuses, as for any handle it did not load.
    SetLastError(0);
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(dll_main_probe::calls().size(), 2u);
}

// The count drops to 0 in between, so DllMain attaches anew, yet the handle keeps its value.
TEST_F(Modules, InstanceStaysTheSameAcrossReload) {
    HMODULE first = LoadLibraryW(L"wintest_module.dll");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(FreeLibrary(first));
    HMODULE again = LoadLibraryW(L"wintest_module.dll");
    EXPECT_EQ(again, first);
    EXPECT_EQ(dll_main_probe::calls().size(), 3u);  // attach, detach, attach
    EXPECT_TRUE(FreeLibrary(again));
}

// Case of the extension and of the drive letter, slash direction, doubled backslashes, "." and
// ".." steps and the host's lib*.so name must all lead to one handle.
TEST_F(Modules, EveryNameFormReachesTheSameModule) {
    const std::wstring lib = module_paths::windowsLibDirectory();
    std::wstring forwardSlashes = lib + L"/wintest_module.dll";
    for (wchar_t& c : forwardSlashes) {
        if (c == L'\\') {
            c = L'/';
        }
    }
    std::wstring lowerDrive = modulePath(L"wintest_module.DLL");
    lowerDrive[0] = L'l';
    const std::vector<std::wstring> names = {
        L"wintest_module.dll",
        L"wintest_module.DLL",
        L"libwintest_module.so",
        modulePath(L"wintest_module.dll"),
        lib + L"\\.\\sub\\..\\\\wintest_module.dll",
        forwardSlashes,
        lowerDrive,
    };
    // Held during the loop so that each load there only moves the count from 1 to 2 and back. That
    // is why a single DllMain call is expected at the end.
    HMODULE reference = LoadLibraryW(L"wintest_module");
    ASSERT_NE(reference, nullptr);
    for (const std::wstring& name : names) {
        HMODULE module = LoadLibraryW(name.c_str());
        EXPECT_EQ(module, reference) << std::string(name.begin(), name.end());
        if (module != nullptr) {
            EXPECT_TRUE(FreeLibrary(module));
        }
    }
    EXPECT_EQ(dll_main_probe::calls().size(), 1u);
    EXPECT_TRUE(FreeLibrary(reference));
}

TEST_F(Modules, FailuresToLoad) {
    struct Case {
        const wchar_t* name;
        DWORD error;
    };
    const Case cases[] = {
        {nullptr, ERROR_INVALID_PARAMETER},
        {L"", ERROR_MOD_NOT_FOUND},
        {L"no_such_module.dll", ERROR_MOD_NOT_FOUND},
        {L"Q:\\lib\\wintest_module.dll", ERROR_MOD_NOT_FOUND},  // drive not mapped
        {L"\\\\server\\share\\wintest_module.dll", ERROR_MOD_NOT_FOUND},
        {L"Z:\\lib\\", ERROR_MOD_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Cleared for each row, because several rows expect the same code and a leftover one would
        // pass unnoticed.
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(dll_main_probe::calls().empty());
}

// A failure set for one form of the name also hits the others: the full path and the .so name are
// refused too. Without an explicit code the error is ERROR_MOD_NOT_FOUND.
TEST_F(Modules, InjectedFailureLeavesTheModuleUnloaded) {
    winsim::modules::failLoad(L"wintest_module.dll");
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(modulePath(L"wintest_module.dll").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryW(L"libwintest_module.so"), nullptr);
    EXPECT_TRUE(dll_main_probe::calls().empty());
    EXPECT_EQ(winsim::modules::loadCount(L"wintest_module"), 0);

    // A second failLoad for the same module replaces the error code of the first.
    winsim::modules::failLoad(L"wintest_module", ERROR_ACCESS_DENIED);
    EXPECT_EQ(LoadLibraryW(L"wintest_module.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    winsim::modules::allowLoad(L"wintest_module.dll");
    HMODULE module = LoadLibraryW(L"wintest_module.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    // Refused loads are logged as well: three failures and one success make 4.
    EXPECT_EQ(winsim::modules::log().count("LoadLibraryW"), 4u);
}

// When DllMain returns FALSE for the attach, it is still called once more with the detach reason,
// and the load count ends at 0.
TEST_F(Modules, RefusedAttachUnloadsAgain) {
    dll_main_probe::setAttachResult(FALSE);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(L"wintest_module.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    const std::vector<DllMainCall> calls = dll_main_probe::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].reason, static_cast<DWORD>(DLL_PROCESS_ATTACH));
    EXPECT_EQ(calls[1].reason, static_cast<DWORD>(DLL_PROCESS_DETACH));
    EXPECT_EQ(winsim::modules::loadCount(L"wintest_module.dll"), 0);
}

TEST_F(Modules, LogRecordsLoadsAndFrees) {
    HMODULE module = LoadLibraryW(L"wintest_module.dll");
    ASSERT_NE(module, nullptr);
    FreeLibrary(module);
    FreeLibrary(nullptr);
    // A load is logged with the name as the caller gave it, a free with the module's own file
    // name. Freeing null is logged too.
    EXPECT_EQ(winsim::modules::log().records(),
              (std::vector<winsim::CallRecord>{{"LoadLibraryW", L"wintest_module.dll"},
                                               {"FreeLibrary", L"libwintest_module.so"},
                                               {"FreeLibrary", L"null"}}));
}

TEST_F(Modules, ModuleFileNameIsTheWindowsPath) {
    HMODULE module = LoadLibraryW(L"wintest_module");
    ASSERT_NE(module, nullptr);
    const std::wstring expected = modulePath(L"libwintest_module.so");
    wchar_t buffer[MAX_PATH] = {};
    // The returned length leaves out the terminator.
    EXPECT_EQ(GetModuleFileNameW(module, buffer, MAX_PATH), expected.size());
    EXPECT_EQ(std::wstring(buffer), expected);

    // Too small: cut to size - 1 characters and terminated.
    wchar_t small[10];
    SetLastError(0);
    // On truncation the result is the buffer size, 10, and not the 9 characters kept, here
    // "L:\libwin". Callers can tell a cut path by the result being equal to the size.
    EXPECT_EQ(GetModuleFileNameW(module, small, 10), 10u);
    EXPECT_EQ(std::wstring(small), expected.substr(0, 9));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, MAX_PATH),
              module_paths::windowsExecutable().size());
    EXPECT_EQ(std::wstring(buffer), module_paths::windowsExecutable());
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(Modules, FileNameFollowsAMappedDrive) {
    winsim::paths::reset();
    // Mapped in lower case but reported as "C:" below, so the letter's case doesn't matter.
    winsim::paths::mapDrive(L'c', module_paths::libDirectory());
    // ".." cannot climb above a drive's root.
    HMODULE module = LoadLibraryW(L"C:\\..\\..\\wintest_module.dll");
    ASSERT_NE(module, nullptr);
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(module, buffer, MAX_PATH);
    EXPECT_STREQ(buffer, L"C:\\libwintest_module.so");
    EXPECT_TRUE(FreeLibrary(module));
}

// As on Windows, a module's path is on a drive: one that no drive holds gets its own, and that
// drive reaches its folder only.
TEST_F(Modules, AFolderNoDriveHoldsIsMappedForItsModules) {
    // Drops the drives that SetUp mapped, leaving both folders without one.
    winsim::paths::reset();
    HMODULE module = LoadLibraryW(L"wintest_module");
    ASSERT_NE(module, nullptr);
    wchar_t buffer[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(module, buffer, MAX_PATH), 0u);
    EXPECT_STREQ(buffer, L"Y:\\libwintest_module.so");
    ASSERT_GT(GetModuleFileNameW(nullptr, buffer, MAX_PATH), 0u);
    // The module's folder was asked for first and got Y:, the program's folder gets X:. substr(3)
    // cuts "B:\" off so that only the file name is compared.
    EXPECT_EQ(std::wstring(buffer), L"X:\\" + module_paths::windowsExecutable().substr(3));

    // The ".." steps stop at the root of Y:, so this finds the same module and adds a second
    // reference, which has to be freed on its own.
    HMODULE again = LoadLibraryW(L"Y:\\..\\..\\wintest_module.dll");
    EXPECT_EQ(again, module);
    if (again != nullptr) {
        EXPECT_TRUE(FreeLibrary(again));
    }
    // Once a test maps the folder, the drive it chose names it.
    winsim::paths::reset();
    module_paths::mapDrives();
    ASSERT_GT(GetModuleFileNameW(module, buffer, MAX_PATH), 0u);
    EXPECT_STREQ(buffer, L"L:\\libwintest_module.so");
    EXPECT_TRUE(FreeLibrary(module));
}

// Looking a module up takes no reference: the count is still 1 after two successful lookups by
// name, and one FreeLibrary is enough to make the module unfindable.
TEST_F(Modules, GetModuleHandleFindsWithoutLoading) {
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr));
    SetLastError(0);
    EXPECT_EQ(GetModuleHandleW(L"wintest_plain.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

    HMODULE plain = LoadLibraryW(L"wintest_plain.dll");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"wintest_plain.dll"), plain);
    EXPECT_EQ(GetModuleHandleW(modulePath(L"wintest_plain.dll").c_str()), plain);
    EXPECT_EQ(winsim::modules::loadCount(L"wintest_plain.dll"), 1);

    // Its dependency is mapped by the system, not by LoadLibraryW: found, but DllMain never
    // ran and FreeLibrary has no reference to drop.
    HMODULE dependency = GetModuleHandleW(L"wintest_module.dll");
    ASSERT_NE(dependency, nullptr);
    EXPECT_TRUE(dll_main_probe::calls().empty());
    EXPECT_FALSE(FreeLibrary(dependency));
    wchar_t buffer[MAX_PATH] = {};
    EXPECT_GT(GetModuleFileNameW(dependency, buffer, MAX_PATH), 0u);
    EXPECT_EQ(std::wstring(buffer), modulePath(L"libwintest_module.so"));

    EXPECT_TRUE(FreeLibrary(plain));
    EXPECT_EQ(GetModuleHandleW(L"wintest_plain.dll"), nullptr);
}

// GetProcAddress must look at the given module alone. The system's own symbol search may also go
// through dependencies, and would then find wintestAnswer by way of wintest_plain.
TEST_F(Modules, ExportsAreTheModulesOwn) {
    // wintest_plain depends on wintest_module but exports neither DllMain nor wintestAnswer.
    HMODULE plain = LoadLibraryW(L"wintest_plain.dll");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(dll_main_probe::calls().empty());

    const auto answer =
        reinterpret_cast<AnswerFunction>(GetProcAddress(plain, "wintestPlainAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 43);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(plain, "wintestAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    // A pointer value this small is an ordinal on Windows, not the address of a name, so it must
    // not be read as a string.
    EXPECT_EQ(GetProcAddress(plain, reinterpret_cast<LPCSTR>(std::uintptr_t{1})), nullptr);
    EXPECT_TRUE(FreeLibrary(plain));

    HMODULE module = LoadLibraryW(L"wintest_module.dll");
    ASSERT_NE(module, nullptr);
    // The name refused above is found once the module that exports it is asked; 42 against 43
    // tells the two functions apart.
    const auto own = reinterpret_cast<AnswerFunction>(GetProcAddress(module, "wintestAnswer"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own(), 42);
    EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
