/*
 * Offers host functions under a second set of names. The oded and OdUi wrappers pass their
 * arguments on unchanged and return the host's result as it is, so any change in behaviour comes
 * from the host. The two block id functions ask the database object directly instead.
 */
#include <plinthos/forwarders.h>

#include <host/command_line.h>
#include <host/regen.h>
#include <host/system_variables.h>
#include <host/ui.h>
#include <sdk/db_database.h>

int odedGetIntInRange(const wchar_t* prompt, int low, int high, int* answer) {
    return moedGetIntInRange(prompt, low, high, answer);
}

bool odedOsnapPointRef(OdDb::OsnapMode& osnapType, OdGePoint3d& point, OdArray<OdDbObjectId>& ids,
                       OdArray<OdArray<OdDbObjectId>>& nestedIds, OdArray<std::int64_t>& gsMarkers,
                       OdArray<OdGeMatrix3d>& transforms) {
    return moedOsnapPointRef(osnapType, point, ids, nestedIds, gsMarkers, transforms);
}

bool odedPostRegen(unsigned long flags, const OdArray<OdDbObjectId>& ids, int mode) {
    return moedPostRegen(flags, ids, mode);
}

int odedSetVarEx(const wchar_t* name, const resbuf* value) {
    return moedSetVarEx(name, value);
}

int OdUiMessageBox(const wchar_t* text, const wchar_t* caption, unsigned int type) {
    return MoUiMessageBox(text, caption, type);
}

int OdUiGetImageDPICx() {
    return NyUiGetImageDPICx();
}

int OdUiGetImageDPICy() {
    return NyUiGetImageDPICy();
}

// A null database yields a default-constructed id instead of being dereferenced; the paper space
// variant does the same.
OdDbObjectId oddbModelSpaceId(OdDbDatabase* database) {
    return database ? database->getModelSpaceId() : OdDbObjectId();
}

OdDbObjectId oddbPaperSpaceId(OdDbDatabase* database) {
    return database ? database->getPaperSpaceId() : OdDbObjectId();
}
