// Whether a database is the current document's, for the library's own database reactors.
#pragma once

#include <plinthos/export.h>

class OdDbDatabase;

// True when the host has a current document, it has a database, and that is db.
bool isCurrentDocDatabase(const OdDbDatabase* db);
