// The registry's database backing store: every change a call reports as done survives a
// kill, a full disk and a second process on the same file; a damaged or unreachable file is
// never overwritten.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <win/registry.h>
#include <winsim/registry.h>

namespace {

namespace fs = std::filesystem;

// The same key in the two forms the tests need: relative to HKEY_CURRENT_USER for the Win32 calls,
// and with the hive in front for winsim::registry. Writes use the first and checks the second, so
// the two have to change together.
constexpr const wchar_t* kKey = L"Software\\Plinthos\\Durability";
constexpr const wchar_t* kKeyPath = L"HKEY_CURRENT_USER\\Software\\Plinthos\\Durability";

std::wstring valueName(int i) {
    return L"value" + std::to_wstring(i);
}

// A value long enough that a write spans more than one page now and then.
std::wstring valueText(int i) {
    // The length runs from 50 to 3049 letters and the number at the end ties the text to its
    // index, so a value stored under a wrong name is noticed. For i = 27 this is 77 times "b"
    // followed by "27".
    return std::wstring(static_cast<std::size_t>(50 + i % 3000),
                        static_cast<wchar_t>(L'a' + i % 26)) +
           std::to_wstring(i);
}

// Opens or creates the key anew on each call, so it also works in a freshly forked child. The
// first error is returned, whether it comes from the key or from the value.
LONG setString(const std::wstring& name, const std::wstring& text) {
    HKEY key = nullptr;
    LONG error = RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                 nullptr, &key, nullptr);
    if (error == ERROR_SUCCESS) {
        // The size is in bytes and includes the terminator: "p" is passed as two characters.
        error = RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    return error;
}

// Looks the value up through winsim rather than through a key handle. A missing value gives
// nullopt, which keeps it apart from a stored empty text.
std::optional<std::wstring> storedText(const std::wstring& name) {
    const auto value = winsim::registry::value(kKeyPath, name);
    return value ? std::optional(value->text()) : std::nullopt;
}

// Reads what a child reported as committed: one int a value, until the pipe closes.
std::vector<int> readAcknowledged(int fd) {
    std::vector<int> done;
    int i = 0;
    // read returns 0 only when every write end is closed, so the caller has to close its own copy
    // first or this loop never ends. An int is far below the size up to which pipe writes are
    // atomic, so a killed writer leaves no partial number.
    while (read(fd, &i, sizeof(i)) == static_cast<ssize_t>(sizeof(i))) {
        done.push_back(i);
    }
    return done;
}

// Call this only after the registry call has returned success: the number in the pipe is the
// promise that the tests later hold the store to.
void acknowledge(int fd, int i) {
    if (write(fd, &i, sizeof(i)) != static_cast<ssize_t>(sizeof(i))) {
        _exit(3);
    }
}

// Runs body in a child process; its exit code (0 for success), or 128 + signal.
int inChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips the exit handlers and the stdio buffers copied from the parent, so the child
        // does not repeat the test program's own output or shutdown.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The offset keeps a crash apart from an ordinary small exit code: a child ended by SIGKILL
    // (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class RegistryStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        winsim::registry::reset();
        std::string pattern = (fs::temp_directory_path() / "plinthos-store-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_file = (m_folder / "settings.db").string();
    }
    void TearDown() override {
        // The store is let go before its folder is deleted.
        winsim::registry::reset();
        std::error_code ignored;
        // A permission test that stopped halfway may have left the folder closed, and remove_all
        // could then not enter it. The error_code overloads keep cleanup from throwing.
        fs::permissions(m_folder, fs::perms::owner_all, ignored);
        fs::remove_all(m_folder, ignored);
    }

    // A fresh process's view: the hive emptied, then loaded from the database.
    winsim::registry::StoreOpening reopen() {
        winsim::registry::reset();
        return winsim::registry::attachStore(m_file);
    }

    fs::path m_folder;
    std::string m_file;
};

TEST_F(RegistryStoreTest, EveryCallIsCommittedAndReadBack) {
    // The folder is new, so this first attach has to create the database; the attach after reopen
    // has to find it.
    const auto opening = winsim::registry::attachStore(m_file);
    ASSERT_TRUE(opening.attached) << opening.problem;
    EXPECT_TRUE(opening.created);

    ASSERT_EQ(setString(L"Title", L"first"), ERROR_SUCCESS);
    ASSERT_EQ(setString(L"TITLE", L"second"), ERROR_SUCCESS);  // keeps the first spelling
    ASSERT_EQ(setString(L"gone", L"x"), ERROR_SUCCESS);
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueExW(HKEY_CURRENT_USER, L"atRoot", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Plinthos\\Empty\\Deep", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Null data with size 0 is a legal value. It has to come back as present, with its type and no
    // bytes, not as missing.
    ASSERT_EQ(RegSetValueExW(key, L"blank", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Plinthos\\Removed", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // Changes made through winsim's own functions have to reach the database just as the Win32
    // calls do.
    ASSERT_TRUE(winsim::registry::putDword(L"HKEY_LOCAL_MACHINE\\Arranged", L"n", 3));

    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // The value was written as "gone"; deleting it in another case checks that names match without
    // regard to case and that the removal is stored too.
    EXPECT_EQ(RegDeleteValueW(key, L"GONE"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Plinthos\\Removed"), ERROR_SUCCESS);

    // From here on the checks see only what the database gave back, since the hive in memory was
    // emptied.
    const auto again = reopen();
    ASSERT_TRUE(again.attached) << again.problem;
    EXPECT_FALSE(again.created);
    const auto title = winsim::registry::value(kKeyPath, L"title");
    ASSERT_TRUE(title);
    // Looked up as "title" and overwritten as "TITLE", the value still carries the spelling it was
    // created with.
    EXPECT_EQ(title->name, L"Title");
    EXPECT_EQ(title->text(), L"second");
    EXPECT_FALSE(storedText(L"gone"));
    EXPECT_EQ(winsim::registry::value(L"HKEY_CURRENT_USER", L"atRoot")->dword(), 7u);
    const auto blank =
        winsim::registry::value(L"HKEY_CURRENT_USER\\Software\\Plinthos\\Empty\\Deep", L"blank");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_TRUE(blank->data.empty());
    // Empty has no values of its own and is still listed, while the deleted key Removed is not.
    EXPECT_EQ(winsim::registry::subkeys(L"HKEY_CURRENT_USER\\Software\\Plinthos"),
              (std::vector<std::wstring>{L"Durability", L"Empty"}));
    EXPECT_EQ(winsim::registry::value(L"HKEY_LOCAL_MACHINE\\Arranged", L"n")->dword(), 3u);
    EXPECT_EQ(winsim::registry::openHandles(), 0u);
}

TEST_F(RegistryStoreTest, KillDuringWritesKeepsEveryCommittedValue) {
    std::mt19937 random(20261226);  // fixed: the same kill points on every run
    int total = 0;
    std::vector<int> acknowledged;
    for (int round = 0; round < 12; ++round) {
        winsim::registry::reset();  // no connection crosses the fork
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int first = total;
        const pid_t pid = fork();
        if (pid == 0) {
            // Each process keeps only the pipe end it uses, so that the other side's death shows
            // up as a closed pipe.
            close(fds[0]);
            if (!winsim::registry::attachStore(m_file).attached) {
                _exit(2);
            }
            // The loop has no end of its own. Only the kill is meant to stop it; exit codes 2, 3
            // and 4 stand for a failed attach, pipe write or registry call.
            for (int i = first;; ++i) {
                if (setString(valueName(i), valueText(i)) != ERROR_SUCCESS) {
                    _exit(4);
                }
                // The kill can fall between the commit and this line, so a value may be stored
                // without being acknowledged, but not acknowledged before its call returned
                // success.
                acknowledge(fds[1], i);
            }
        }
        // While the parent held this copy open, readAcknowledged below would wait forever after
        // the child's death.
        close(fds[1]);
        // Let it commit a few values, then kill it at a random moment of a write.
        const int before = std::uniform_int_distribution<int>(1, 40)(random);
        std::vector<int> done;
        int i = 0;
        // The second condition ends the wait if the child dies before it has reported enough
        // values.
        while (static_cast<int>(done.size()) < before &&
               read(fds[0], &i, sizeof(i)) == static_cast<ssize_t>(sizeof(i))) {
            done.push_back(i);
        }
        // Up to 3 ms of extra delay moves the kill to varying points within a write.
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A writer that exited with a code was not killed, so the round would have proved nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // Numbers still in the pipe outlive the writer. They were promised as well, so they belong
        // to the values that must be found.
        const std::vector<int> rest = readAcknowledged(fds[0]);
        close(fds[0]);
        done.insert(done.end(), rest.begin(), rest.end());
        ASSERT_FALSE(done.empty());
        // If 17 was the last number reported, 18 may or may not have been committed; total becomes
        // 19, and the next round starts there.
        total = done.back() + 2;  // the next round writes past a value that may be half done

        const auto opening = reopen();
        ASSERT_TRUE(opening.attached) << "round " << round << ": " << opening.problem;
        EXPECT_TRUE(opening.problem.empty()) << opening.problem;
        acknowledged.insert(acknowledged.end(), done.begin(), done.end());
        // Every value acknowledged in any round so far is there, whole; nothing is invented.
        for (const int committed : acknowledged) {
            // Values of all earlier rounds are compared again, so a recovery that damages older
            // data fails in the round where it happens.
            ASSERT_EQ(storedText(valueName(committed)), valueText(committed))
                << "round " << round << " lost " << committed;
        }
        // This range includes the one value that may have been under way at the kill. It may be
        // absent, but if present it must be complete.
        for (int i = first; i < total; ++i) {
            if (const auto text = storedText(valueName(i))) {
                ASSERT_EQ(*text, valueText(i)) << "round " << round;
            }
        }
    }
}

// The two pipes make the processes take turns: the parent writes and passes the round number, the
// child checks that value, adds its own and passes the number back. Neither reopens the store in
// between, so each has to notice the other's commits by itself.
TEST_F(RegistryStoreTest, TwoProcessesSeeEachOthersChangesAndOverwriteNothing) {
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    constexpr int kRounds = 15;
    signal(SIGPIPE, SIG_IGN);  // a failed child closes its pipe; the test reports it
    // A closed pipe gives -1, which no round number equals, so a dead partner fails the comparison
    // instead of passing as a turn.
    auto take = [](int fd) {
        int round = -1;
        return read(fd, &round, sizeof(round)) == static_cast<ssize_t>(sizeof(round)) ? round : -1;
    };
    const pid_t pid = fork();
    if (pid == 0) {
        close(toChild[1]);
        close(toParent[0]);
        // The child drops the registry state it inherited through the fork and then attaches a
        // connection of its own.
        winsim::registry::reset();
        if (!winsim::registry::attachStore(m_file).attached) {
            _exit(2);
        }
        for (int round = 0; round < kRounds; ++round) {
            if (take(toChild[0]) != round) {
                _exit(3);
            }
            // The other's value of this round is seen, and ours is added beside it.
            if (storedText(L"parent" + std::to_wstring(round)) != L"p") {
                _exit(10 + round);
            }
            if (setString(L"child" + std::to_wstring(round), L"c") != ERROR_SUCCESS ||
                setString(L"shared", L"child " + std::to_wstring(round)) != ERROR_SUCCESS) {
                _exit(5);
            }
            acknowledge(toParent[1], round);
        }
        _exit(0);
    }
    // With the unused ends closed, a child that exits early ends the parent's read instead of
    // leaving it blocked.
    close(toChild[0]);
    close(toParent[1]);
    // Both processes attach at about the same time and either may be the one to create the file,
    // so opening.created is not checked here.
    const winsim::registry::StoreOpening opening = winsim::registry::attachStore(m_file);
    ASSERT_TRUE(opening.attached) << opening.problem;
    // A handle opened before the other process writes stays valid across its changes.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(setString(L"parent" + std::to_wstring(round), L"p"), ERROR_SUCCESS);
        acknowledge(toChild[1], round);
        ASSERT_EQ(take(toParent[0]), round);
        wchar_t text[32] = {};
        DWORD size = sizeof(text);
        // The child overwrites "shared" in every round, so a stale copy in this process would show
        // the previous round's text, or no value at all in round 0.
        ASSERT_EQ(RegQueryValueExW(key, L"shared", nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                                   &size),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::wstring(text), L"child " + std::to_wstring(round));
    }
    RegCloseKey(key);
    close(toChild[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the second process failed";
    close(toParent[0]);

    // The last check is on the file itself: after a fresh load, the values of both processes have
    // to be there side by side.
    ASSERT_TRUE(reopen().attached);
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_EQ(storedText(L"parent" + std::to_wstring(round)), L"p") << round;
        EXPECT_EQ(storedText(L"child" + std::to_wstring(round)), L"c") << round;
    }
}

TEST_F(RegistryStoreTest, DamagedFileIsMovedAsideAndNeverOverwritten) {
    // A sound database to damage.
    ASSERT_TRUE(winsim::registry::attachStore(m_file).attached);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(setString(valueName(i), valueText(i)), ERROR_SUCCESS);
    }
    // Closing the store first matters, because the bytes are taken from the main file alone and
    // must hold all 200 values.
    winsim::registry::reset();
    std::string sound;
    {
        std::ifstream in(m_file, std::ios::binary);
        sound.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The last case below keeps the first 4096 bytes and subtracts that number from the size, so a
    // smaller file would wrap around.
    ASSERT_GT(sound.size(), 8192u);

    struct Damage {
        const char* what;
        std::string bytes;
    };
    // Three depths of damage: a file of another format, one with a sound beginning that ends too
    // early, and one of the right length whose content after the first 4096 bytes is overwritten.
    const Damage cases[] = {
        {"not a database", "plinthos-registry 1\nkey HKEY_CURRENT_USER\\A\n"},
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"pages overwritten", sound.substr(0, 4096) + std::string(sound.size() - 4096, '\x5A')},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].what);
        // The database of the previous case is still attached and has to be closed before its file
        // is replaced.
        winsim::registry::reset();
        {
            std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
            out << cases[n].bytes;
        }
        const auto opening = winsim::registry::attachStore(m_file);
        // Damage does not prevent attaching: the old file is moved away and a new database takes
        // its place, while problem still tells what happened.
        EXPECT_TRUE(opening.attached) << opening.problem;
        EXPECT_NE(opening.problem.find("damaged"), std::string::npos) << opening.problem;
        // Each damaged file gets a name of its own, so none replaces an earlier one.
        EXPECT_EQ(opening.setAside, m_file + ".damaged-" + std::to_string(n + 1));
        std::ifstream in(opening.setAside, std::ios::binary);
        // The file moved aside must be byte for byte the damaged one, so that whatever it still
        // holds can be recovered.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cases[n].bytes);
        EXPECT_EQ(setString(L"after", L"fresh"), ERROR_SUCCESS);
        // Opening once more shows that the replacement is a sound database on disk and not just a
        // hive in memory.
        ASSERT_TRUE(reopen().attached);
        EXPECT_EQ(storedText(L"after"), L"fresh");
    }
}

TEST_F(RegistryStoreTest, FullDiskFailsTheCallAndKeepsWhatWasCommitted) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The file size limit applies to the whole process and a lowered hard limit cannot be raised
    // again without privilege, so it is set in a child and ends with it.
    const int code = inChild([&] {
        close(fds[0]);
        if (!winsim::registry::attachStore(m_file).attached) {
            return 2;
        }
        for (int i = 0; i < 20; ++i) {
            if (setString(valueName(i), valueText(i)) != ERROR_SUCCESS) {
                return 3;
            }
            acknowledge(fds[1], i);
        }
        // The disk "fills": no file of this process may grow past 64 KiB more.
        signal(SIGXFSZ, SIG_IGN);
        std::error_code ignored;
        const auto size = fs::file_size(m_file, ignored) + fs::file_size(m_file + "-wal", ignored);
        // The limit counts for each file separately. Based on the sum of both sizes, it leaves
        // each at least 64 KiB of room: with 40000 and 300000 bytes it is 405536, so the log could
        // grow by 105536.
        const rlimit limit{size + 65536, size + 65536};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 4;
        }
        for (int i = 20; i < 2000; ++i) {
            const LONG error = setString(valueName(i), valueText(i));
            if (error != ERROR_SUCCESS) {
                // Refused as a failure, and not made in memory either.
                const bool refused = error == ERROR_DISK_FULL || error == ERROR_REGISTRY_IO_FAILED;
                const auto health = winsim::registry::storeHealth();
                // This is the first failure, so the count has to be exactly 1, and the refused
                // value must not be visible in memory as if it had been stored.
                return refused && !storedText(valueName(i)) && health.failedCommits == 1 &&
                               !health.lastError.empty()
                           ? 0
                           : 5;
            }
            acknowledge(fds[1], i);
        }
        return 6;  // the limit never bit
    });
    close(fds[1]);
    // The pipe is read only after the child has ended, so it has to hold every number: at most
    // 2000 ints, 8000 bytes, well within a Linux pipe's default capacity.
    const std::vector<int> done = readAcknowledged(fds[0]);
    close(fds[0]);
    ASSERT_EQ(code, 0);
    // More than 20 means that at least one value was committed under the limit, so the failure hit
    // a store that was working.
    ASSERT_GT(done.size(), 20u);

    const auto opening = reopen();
    ASSERT_TRUE(opening.attached) << opening.problem;
    for (const int i : done) {
        ASSERT_EQ(storedText(valueName(i)), valueText(i)) << "lost " << i;
    }
}

// Permission tests need a user that permissions apply to: as root, the check runs in a child
// that drops to "nobody"; where that is impossible it is skipped.
class RegistryStoreAccessTest : public RegistryStoreTest {
  protected:
    // Runs body as an unprivileged user; returns its exit code, or -1 when none can be had.
    int asUnprivilegedUser(const std::function<int()>& body) {
        // Permissions already apply to an ordinary user, so only the fork is needed.
        if (geteuid() != 0) {
            return inChild(body);
        }
        const passwd* nobody = getpwnam("nobody");
        // The child must own both folder and file to be allowed to chmod them. The file has to
        // exist by now, which is why writeSettings runs first.
        if (!nobody || chown(m_folder.c_str(), nobody->pw_uid, nobody->pw_gid) != 0 ||
            chown(m_file.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            return -1;
        }
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        const int code = inChild([&] {
            // The group goes first: once the user id is no longer root, the process may not change
            // its group.
            if (setgid(gid) != 0 || setuid(uid) != 0) {
                // 100 is reserved for a failed switch of user, so a body must not return it.
                return 100;
            }
            return body();
        });
        return code == 100 ? -1 : code;
    }

    // Runs body unprivileged, then checks that the value of writeSettings is still there.
    void runAndExpectKept(const std::function<int()>& body) {
        const int code = asUnprivilegedUser(body);
        if (code == -1) {
            // The skip returns from this method only. A caller with further checks has to ask
            // IsSkipped itself.
            GTEST_SKIP() << "running as root and cannot switch to an unprivileged user, so "
                            "permissions do not apply";
        }
        ASSERT_EQ(code, 0);
        // The parent opens the file here, so a successful body must have restored the permissions
        // before it returned.
        ASSERT_TRUE(reopen().attached);
        EXPECT_EQ(storedText(L"kept"), L"yes");
    }

    void writeSettings() {
        ASSERT_TRUE(winsim::registry::attachStore(m_file).attached);
        ASSERT_EQ(setString(L"kept", L"yes"), ERROR_SUCCESS);
        winsim::registry::reset();  // a clean close: the WAL is folded into the file
    }
};

TEST_F(RegistryStoreAccessTest, ReadOnlyFolderIsReadButNeverWritten) {
    writeSettings();
    runAndExpectKept([&] {
        chmod(m_file.c_str(), 0444);
        chmod(m_folder.c_str(), 0555);
        const auto opening = winsim::registry::attachStore(m_file);
        // A read-only opening does not count as attached, yet it is told apart from a failed one
        // by readOnly and still states its problem.
        if (opening.attached || !opening.readOnly || opening.problem.empty()) {
            return 1;
        }
        if (storedText(L"kept") != L"yes") {
            return 2;
        }
        // Writing is allowed again so that the parent can attach normally afterwards.
        chmod(m_folder.c_str(), 0755);
        chmod(m_file.c_str(), 0644);
        return 0;
    });
}

TEST_F(RegistryStoreAccessTest, UnreadableFolderIsReportedAndLeftAlone) {
    writeSettings();
    runAndExpectKept([&] {
        // Without search permission on the folder, the file in it cannot even be reached, let
        // alone read.
        chmod(m_folder.c_str(), 0);
        const auto opening = winsim::registry::attachStore(m_file);
        // Restored before the result is checked, so that the early return leaves a usable folder
        // too.
        chmod(m_folder.c_str(), 0755);
        // A file that cannot be reached must not be taken for a damaged one: nothing may be set
        // aside.
        if (opening.attached || opening.readOnly || opening.problem.empty() ||
            !opening.setAside.empty()) {
            return 1;
        }
        // The hive works in memory meanwhile.
        return setString(L"memory", L"only") == ERROR_SUCCESS ? 0 : 2;
    });
    if (!IsSkipped()) {
        // runAndExpectKept has reloaded the hive from the file, so this shows that the child's
        // value stayed in its memory even though the folder was accessible again when it was set.
        EXPECT_FALSE(storedText(L"memory"));
    }
}

}  // namespace
