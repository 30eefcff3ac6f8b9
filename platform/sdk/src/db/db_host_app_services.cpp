/*
 * Gives callers the host services to use: the installed object if there is one, otherwise a plain
 * one created on the first request. The working database is simply a pointer kept in that object.
 */
#include <sdk/db_host_app_services.h>

namespace {

OdDbHostAppServices*& installed() {
    static OdDbHostAppServices* services = nullptr;
    return services;
}

}  // namespace

OdDbHostAppServices::~OdDbHostAppServices() = default;

OdDbDatabase* OdDbHostAppServices::workingDatabase() const {
    return m_workingDatabase;
}

void OdDbHostAppServices::setWorkingDatabase(OdDbDatabase* db) {
    m_workingDatabase = db;
}

OdString OdDbHostAppServices::searchPathList() const {
    return OdString();
}

OdDbHostAppServices* oddbHostApplicationServices() {
    // Never destroyed: services may be asked from static destructors.
    static auto* plain = new OdDbHostAppServices;
    OdDbHostAppServices* services = installed();
    return services ? services : plain;
}

void oddbSetHostApplicationServices(OdDbHostAppServices* services) {
    // Passing null brings the plain object back into use.
    installed() = services;
}
