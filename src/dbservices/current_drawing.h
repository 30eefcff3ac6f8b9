// The drawing the database functions work on when the caller names none: the database of
// the host's current document.
#pragma once

#include <host/documents.h>

class OdDbDatabase;

namespace wyutads::detail {

// Null when there is no current document or it has no database.
inline OdDbDatabase* currentDrawing() {
    MoApDocManager* manager = moDocManagerPtr();
    MoApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->database() : nullptr;
}

// The given database, or the current drawing for null.
inline OdDbDatabase* drawingOrCurrent(OdDbDatabase* db) {
    return db ? db : currentDrawing();
}

}  // namespace wyutads::detail
