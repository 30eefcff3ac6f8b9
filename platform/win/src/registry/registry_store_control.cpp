// The control face of the backing store: attaching a database to the hive.
#include <filesystem>

#include "registry/registry_hive.h"
#include "registry/registry_store.h"
#include "winsim/registry.h"

using win::detail::RegistryHive;
using win::detail::RegistryKeyPtr;
using win::detail::RegistryStore;

namespace {

// The first free "<file>.damaged-<n>", so no earlier set-aside file is overwritten.
std::filesystem::path asideName(const std::filesystem::path& file) {
    // An error from exists() comes back as false, so a name that cannot be probed counts as free
    // and the loop ends there instead of throwing.
    std::error_code ignored;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(candidate, ignored)) {
            return candidate;
        }
    }
}

// Moves the database and its WAL companions aside; false when the main file cannot be moved.
bool setAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    // `aside` is filled in before the rename, so the caller has the chosen name only as a proposal
    // until this returns true.
    aside = asideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        return false;
    }
    // SQLite finds these files by the database's name plus the suffix, so they take the aside name
    // with it: the old log stays with its own database and is not left beside the new one. A
    // companion that cannot be moved does not fail the call.
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += companion;
        std::filesystem::path to = aside;
        to += companion;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) {
            std::filesystem::rename(from, to, ignored);
        }
    }
    return true;
}

}  // namespace

namespace winsim::registry {

StoreOpening attachStore(const std::string& file) {
    StoreOpening opening;
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    // Any earlier store is detached before the new file is tried, so a failed attach does not
    // leave the hive on the former database.
    hive.detachStore();

    bool corrupt = false;
    std::string error;
    std::unique_ptr<RegistryStore> store =
        RegistryStore::open(file, opening.created, corrupt, error);
    // Only a corrupt file is moved away and opened afresh, and only once; a busy or unwritable one
    // is left in place and goes on to the read-only attempt.
    if (!store && corrupt) {
        std::filesystem::path aside;
        if (!setAside(file, aside)) {
            opening.problem = file + " is damaged (" + error + ") and cannot be moved aside";
            return opening;
        }
        opening.setAside = aside.string();
        opening.problem = file + " is damaged (" + error + "); it was moved to " + aside.string() +
                          " and a new database started";
        store = RegistryStore::open(file, opening.created, corrupt, error);
    }
    std::vector<RegistryKeyPtr> roots;
    if (store && !store->read(roots)) {
        // The text is copied before the reset because lastError() returns a reference into the
        // store.
        error = store->lastError();
        store.reset();
    }
    if (store) {
        hive.attachStore(std::move(store), std::move(roots));
        opening.attached = true;
        return opening;
    }
    // A database that was made but could not then be read is not reported as created.
    opening.created = false;
    const std::string reason = file + " cannot be opened for writing (" + error + ")";
    std::string readError;
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        if (auto reader = RegistryStore::openReadOnly(file, readError);
            reader && reader->read(roots)) {
            // A null store gives the hive the contents with nothing to commit to; `attached` is
            // not set on this path.
            hive.attachStore(nullptr, std::move(roots));
            opening.readOnly = true;
        }
    }
    // After a set-aside whose second open also failed, both messages are kept, joined by "; ".
    opening.problem = opening.problem.empty() ? reason : opening.problem + "; " + reason;
    return opening;
}

void detachStore() {
    RegistryHive& hive = RegistryHive::instance();
    const std::lock_guard guard(hive.lock());
    hive.detachStore();
}

StoreHealth storeHealth() {
    RegistryHive& hive = RegistryHive::instance();
    // One lock covers all the reads, so the fields describe the same moment.
    const std::lock_guard guard(hive.lock());
    StoreHealth health;
    health.attached = hive.store() != nullptr;
    health.failedCommits = hive.failedCommits();
    if (hive.store()) {
        health.lastError = hive.store()->lastError();
    }
    return health;
}

}  // namespace winsim::registry
