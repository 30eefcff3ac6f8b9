// The host application's services as the database sees them: chiefly the working database,
// the one that new entities take their defaults from and that code without a drawing of its
// own works on. The host installs its own services (whose working database follows its
// current document); until then a plain one keeps whatever was set.
#pragma once

#include <sdk/od_string.h>

class OdDbDatabase;

class OdDbHostAppServices {
  public:
    virtual ~OdDbHostAppServices();

    // Null when there is none.
    virtual OdDbDatabase* workingDatabase() const;
    virtual void setWorkingDatabase(OdDbDatabase* db);
    // The folders in which the host looks for support files, separated by ';' (empty for the
    // plain services).
    virtual OdString searchPathList() const;

  private:
    OdDbDatabase* m_workingDatabase = nullptr;
};

// The services in use; never null.
OdDbHostAppServices* oddbHostApplicationServices();
// Installs services (not owned); null puts the plain ones back.
void oddbSetHostApplicationServices(OdDbHostAppServices* services);
