// Extended data of database objects.
#include <sdk/db_database.h>
#include <sdk/db_object.h>
#include <sdk/db_symbol_tables.h>

#include "object_access.h"
#include "xdata_store.h"

namespace {

// Whether the database has registered the application. The table is opened for notify,
// which never conflicts with the opens of the code that asks.
bool isRegistered(OdDbDatabase* db, const std::wstring& appName) {
    const sdk::detail::NotifyOpen table(db->getRegAppTableId());
    const auto* regApps = table.as<OdDbRegAppTable>();
    return regApps && regApps->has(appName.c_str());
}

}  // namespace

resbuf* OdDbObject::xData(const OdChar* regappName) const {
    assertReadEnabled();
    resbuf* chain = nullptr;
    if (m_xdata) {
        m_xdata->copyOut(regappName, &chain);
    }
    return chain;
}

OdResult OdDbObject::setXData(const resbuf* xdata) {
    std::vector<sdk::detail::XDataStore::App> apps;
    if (const OdResult parsed = sdk::detail::XDataStore::parse(xdata, apps)) {
        return parsed;
    }
    if (OdDbDatabase* db = database()) {
        for (const auto& app : apps) {
            if (!isRegistered(db, app.name)) {
                return eKeyNotFound;
            }
        }
    }
    assertWriteEnabled();
    if (!m_xdata) {
        m_xdata = std::make_unique<sdk::detail::XDataStore>();
    }
    m_xdata->merge(std::move(apps));
    return eOk;
}
