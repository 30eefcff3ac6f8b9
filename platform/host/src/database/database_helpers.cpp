/*
 * Installs the host's database services during static initialisation and offers helpers for
 * application names, reactors and the current viewport. The working database is the one set
 * explicitly, or else that of the current document, looked up at each request. Name registration
 * uses the current document's drawing even when another working database is set. The viewport id
 * and the call log share one state object, which resetDatabaseHelpers clears.
 */
#include <host/database_helpers.h>

#include <string>

#include <host/documents.h>
#include <sdk/db_database.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_open.h>
#include <sdk/db_symbol_tables.h>

#include "environment/search_path_list.h"
#include "hostsim/database_helpers.h"

namespace hostsim {

namespace {

OdDbDatabase* currentDrawing() {
    MoApDocument* document = moDocManagerPtr()->curDocument();
    return document ? document->database() : nullptr;
}

// The host's services: the working database follows the current document unless one was
// set on purpose.
class HostAppServices : public OdDbHostAppServices {
  public:
    OdDbDatabase* workingDatabase() const override {
        return m_chosen ? m_chosen : currentDrawing();
    }
    void setWorkingDatabase(OdDbDatabase* db) override { m_chosen = db; }
    OdString searchPathList() const override { return searchPathListValue().c_str(); }

  private:
    OdDbDatabase* m_chosen = nullptr;
};

HostAppServices& services() {
    static auto* s = new HostAppServices;  // never destroyed: asked from static destructors
    return *s;
}

// The comma expression makes the install call run as part of initialising this constant.
[[maybe_unused]] const bool g_servicesInstalled =
    (oddbSetHostApplicationServices(&services()), true);

struct HelperState {
    OdDbObjectId currentViewport;
    winsim::CallLog log;
};

HelperState& state() {
    static HelperState s;
    return s;
}

int registerApp(const wchar_t* appName) {
    OdDbDatabase* db = currentDrawing();
    if (!appName || !*appName || !db) {
        return RTERROR;
    }
    OdDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, OdDb::kForRead) != eOk) {
        return RTERROR;
    }
    // A name that is already registered counts as success, so repeated calls are harmless.
    if (table->has(appName)) {
        table->close();
        return RTNORM;
    }
    // The table is opened for read and upgraded only when a record must be added.
    if (table->upgradeOpen() != eOk) {
        table->close();
        return RTERROR;
    }
    auto* record = new OdDbRegAppTableRecord;
    OdDbObjectId id;
    OdResult result = record->setName(appName);
    if (result == eOk) {
        result = table->add(id, record);
    }
    // Once added, the record belongs to the table and is only closed. If naming or adding failed,
    // it is still owned here and must be deleted.
    if (result == eOk) {
        record->close();
    } else {
        delete record;
    }
    table->close();
    return result == eOk ? RTNORM : RTERROR;
}

}  // namespace

void setCurrentViewportObjectId(const OdDbObjectId& id) {
    state().currentViewport = id;
}

void setWorkingDatabase(OdDbDatabase* db) {
    services().setWorkingDatabase(db);
}

winsim::CallLog& databaseHelperLog() {
    return state().log;
}

void resetDatabaseHelpers() {
    state().currentViewport.setNull();
    state().log.clear();
    // Null drops the explicit choice, so the working database follows the current document again.
    services().setWorkingDatabase(nullptr);
}

}  // namespace hostsim

int modbRegApp(const wchar_t* appName) {
    const int result = hostsim::registerApp(appName);
    hostsim::databaseHelperLog().add("modbRegApp", std::wstring(appName ? appName : L"(null)") +
                                                       L" -> " + std::to_wstring(result));
    return result;
}

bool modbIsPersistentReactor(const void* reactor) {
    return oddbIsPersistentReactor(reactor);
}

OdDbObjectId modbPersistentReactorObjectId(const void* reactor) {
    return oddbPersistentReactorObjectId(reactor);
}

OdDbObjectId moedGetCurViewportObjectId() {
    return hostsim::state().currentViewport;
}
