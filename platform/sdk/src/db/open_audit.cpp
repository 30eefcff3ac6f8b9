/*
 * Keeps one process-wide record of which database objects are open and which misuse was reported,
 * and turns it into data or text on request. Opening and closing code calls noteOpened and
 * noteClosed, which store bare pointers; openObjects and describeOpenObjects follow those pointers
 * later to read current counts. An object must therefore be noted closed before it is destroyed.
 */
#include "open_audit.h"

#include <algorithm>
#include <vector>

#include <sdk/db_object.h>
#include <sdk/rx_class.h>

#include "object_access.h"
#include "sdksim/database.h"

namespace sdk::detail {

namespace {

struct AuditState {
    std::vector<const OdDbObject*> open;  // in the order first opened
    std::vector<std::string> faults;
};

// Never destroyed: objects may be closed from static destructors.
AuditState& audit() {
    static auto* state = new AuditState;
    return *state;
}

// Works one character unit at a time: anything from 0x80 up becomes a question mark, so "Tür"
// gives "T?r".
std::string narrow(const OdString& text) {
    std::string out;
    for (const OdChar ch : std::wstring(text.c_str())) {
        out += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return out;
}

}  // namespace

void noteOpened(const OdDbObject* object) {
    auto& open = audit().open;
    // An object opened again keeps its first place and is listed once; how many times it is open
    // comes from ObjectAccess, not from this list.
    if (std::find(open.begin(), open.end(), object) == open.end()) {
        open.push_back(object);
    }
}

void noteClosed(const OdDbObject* object) {
    // Removes the object whatever its counts are, and does nothing if it was not listed.
    std::erase(audit().open, object);
}

void recordDatabaseFault(std::string fault) {
    audit().faults.push_back(std::move(fault));
}

std::string describeObject(const OdDbObject* object) {
    const OdRxClass* cls = object->isA();
    return narrow(object->objectId().getHandle().ascii()) + " " +
           (cls ? narrow(cls->name()) : std::string("?"));
}

}  // namespace sdk::detail

namespace sdksim {

std::vector<OpenObject> openObjects() {
    using sdk::detail::ObjectAccess;
    std::vector<OpenObject> result;
    for (const OdDbObject* object : sdk::detail::audit().open) {
        OpenObject entry;
        entry.id = object->objectId();
        const OdRxClass* cls = object->isA();
        entry.className = cls ? cls->name().c_str() : L"?";
        entry.readers = ObjectAccess::readers(object);
        entry.writer = ObjectAccess::writer(object);
        entry.notifiers = ObjectAccess::notifiers(object);
        entry.heldByTransaction = ObjectAccess::heldByTransaction(object);
        result.push_back(std::move(entry));
    }
    return result;
}

// One line per object, with zero counts left out: handle 1F, no writer, two readers and held by a
// transaction gives "1F OdDbLine read x2 (transaction)".
std::string describeOpenObjects() {
    using sdk::detail::ObjectAccess;
    std::string text;
    for (const OdDbObject* object : sdk::detail::audit().open) {
        text += sdk::detail::describeObject(object);
        if (ObjectAccess::writer(object)) {
            text += " write";
        }
        if (const int readers = ObjectAccess::readers(object)) {
            text += " read x" + std::to_string(readers);
        }
        if (const int notifiers = ObjectAccess::notifiers(object)) {
            text += " notify x" + std::to_string(notifiers);
        }
        if (ObjectAccess::heldByTransaction(object)) {
            text += " (transaction)";
        }
        text += "\n";
    }
    return text.empty() ? "no object open" : text;
}

// Refers to the live list, so later faults show up in it and clearDatabaseFaults empties it under
// the holder.
const std::vector<std::string>& databaseFaults() {
    return sdk::detail::audit().faults;
}

void clearDatabaseFaults() {
    sdk::detail::audit().faults.clear();
}

}  // namespace sdksim
