// The in-place reference edit of the document that holds a database.
#pragma once

#include <sdk/db_object_id.h>

class OdDbDatabase;

class MoEdRefeditOpt {
  public:
    explicit MoEdRefeditOpt(OdDbDatabase* database) : m_database(database) {}

    // Adds the objects (once each) to the working set of the reference edit under way in the
    // document of the database: 5100; -5001 when no document holds the database or no
    // reference edit is under way there.
    int addWorkSets(const OdDbObjectIdArray& ids);

  private:
    OdDbDatabase* m_database;
};
