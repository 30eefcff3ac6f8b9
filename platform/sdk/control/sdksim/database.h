// Control face of the drawing database: the audit of objects still open, the record of
// misuse, and failure injection.
//
//   sdksim::failNext(sdksim::DbOperation::open, eWasOpenForWrite, layerId);
//   ... code under test ...
//   EXPECT_TRUE(sdksim::openObjects().empty()) << sdksim::describeOpenObjects();
#pragma once

#include <string>
#include <vector>

#include <sdk/db_enums.h>
#include <sdk/db_object_id.h>
#include <sdk/od_result.h>

namespace sdksim {

// One object still open, in any live database.
struct OpenObject {
    OdDbObjectId id;
    std::wstring className;
    int readers = 0;
    bool writer = false;
    int notifiers = 0;
    bool heldByTransaction = false;
};
// In the order the objects were first opened.
std::vector<OpenObject> openObjects();
// One line per open object ("1F OdDbLine write"), for failure messages.
std::string describeOpenObjects();

// Misuse the database noticed and survived: a close of an object that is not open, a
// database destroyed with objects open or transactions active. One line each.
const std::vector<std::string>& databaseFaults();
void clearDatabaseFaults();

// The operations that can be made to fail, and what a failure's target is.
enum class DbOperation {
    open,                       // opening by id (also through a transaction): the object
    upgradeOpen,                // the object
    append,                     // OdDbBlockTableRecord::appendOdDbEntity: the record
    add,                        // OdDbSymbolTable::add: the table
    setAt,                      // OdDbDictionary::setAt: the dictionary
    createExtensionDictionary,  // the object
    iterator,                   // newIterator of a record, table or dictionary, a 2D or 3D
                                // polyline's vertexIterator: the container
    query,                      // a getter that reports a status (OdDbLayout's): the object
};

// Makes matching calls fail with code: the target's calls only (any target for a null id),
// after `skip` matching calls have succeeded, `times` times (-1: for good). Plans add up;
// the first that matches a call decides it.
void failNext(DbOperation operation, OdResult code, const OdDbObjectId& target = OdDbObjectId(),
              int skip = 0, int times = 1);
// Drops every plan.
void clearFailures();
// How many injected failures were taken since the last reset.
int injectedFailuresTaken();

// Clears the plans and the record of misuse (sdksim::reset calls it).
void resetDatabase();

}  // namespace sdksim
