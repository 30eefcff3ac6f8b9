// Free names for copied styles, names of block records and drawing files, symbol-name checks
// and reserved names, and the text splitter.
#include <plinthos/symbol_names.h>

#include <cwchar>

#include <host/documents.h>
#include <host/symbol_names.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_dictionary.h>
#include <sdk/db_open.h>
#include <sdk/db_symbol_tables.h>
#include <sdk/resbuf.h>

#include "dbservices/current_drawing.h"
#include "dbservices/reserved_names.h"
#include "frame/res_string.h"

namespace {

// Finds unused names for copied styles, gives the names of block records and drawings, checks and
// translates symbol names, and splits text at a separator. moGetStyleName puts one candidate after
// another to lookUpStyle, which searches the current drawing, until a name is free or the lookup
// cannot be made. The other functions stand alone and share no state.
constexpr unsigned kCopyOf = 20321;  // "副本 "

// impossible is kept apart from taken so that the loop in moGetStyleName ends when no lookup can
// be made, instead of trying names forever.
enum class Lookup { freeName, taken, impossible };

Lookup lookUpStyle(const CString& name, SymbolTableStyle kind) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (db == nullptr) {
        return Lookup::impossible;
    }
    if (kind == kDimensionStyle) {
        OdDbObjectPointer<OdDbDimStyleTable> table(db->getDimStyleTableId(), OdDb::kForRead);
        if (table.openStatus() != eOk) {
            return Lookup::impossible;
        }
        return table->has(OdString(name.GetString())) ? Lookup::taken : Lookup::freeName;
    }
    // Multileader styles live in a dictionary, not in a symbol table, and so need their own
    // branch.
    if (kind == kMultiLeaderStyle) {
        OdDbObjectPointer<OdDbDictionary> styles(db->getMLeaderStyleDictionaryId(), OdDb::kForRead);
        if (styles.openStatus() != eOk) {
            return Lookup::impossible;
        }
        return styles->has(OdString(name.GetString())) ? Lookup::taken : Lookup::freeName;
    }
    return Lookup::impossible;
}

}  // namespace

// A free name comes back unchanged. Otherwise, with the default text, "ISO" leads to "副本 ISO",
// then "副本 (2) ISO", then "副本 (3) ISO". On false newName is left untouched.
bool moGetStyleName(const CString& name, CString& newName, SymbolTableStyle kind) {
    if (name.IsEmpty()) {
        return false;
    }
    CResString copyText(kCopyOf, L"副本 ");
    const CString copyOf = copyText.Load();
    CString candidate = name;
    CString base = name;
    int n = 2;
    for (;;) {
        const Lookup found = lookUpStyle(candidate, kind);
        if (found == Lookup::impossible) {
            return false;
        }
        if (found == Lookup::freeName) {
            newName = candidate;
            return true;
        }
        const int at = candidate.Find(copyOf);
        // A name that already contains the copy text gets no second prefix; it goes straight to
        // the numbers.
        if (at < 0) {
            candidate = copyOf + candidate;
            base = candidate;
            continue;
        }
        CString number;
        number.Format(L"(%d) ", n++);
        // Each number goes into the unnumbered base, so it replaces the previous one instead of
        // piling up beside it.
        candidate = base;
        candidate.Insert(at + copyOf.GetLength(), number);
    }
}

CString moGetBlockTableRecordName(const OdDbObjectId& id) {
    OdDbObjectPointer<OdDbBlockTableRecord> record(id, OdDb::kForRead);
    return record.openStatus() == eOk ? CString(record->getName().c_str()) : CString();
}

CString moGetDBFileName(OdDbDatabase* db) {
    if (db == nullptr) {
        return CString();
    }
    // A database with a file name of its own answers for itself; only a nameless one is looked up
    // among the open documents.
    const OdString own = db->getFilename();
    if (!own.isEmpty()) {
        return CString(own.c_str());
    }
    MoApDocManager* manager = moDocManagerPtr();
    if (manager == nullptr) {
        return CString();
    }
    MoApDocumentIterator* it = manager->newDocumentIterator();
    CString fileName;
    for (; it != nullptr && !it->done(); it->step()) {
        if (it->document()->database() == db) {
            fileName = it->document()->fileName();
            // Leaves the loop rather than the function, so that the iterator is still deleted
            // below.
            break;
        }
    }
    delete it;
    return fileName;
}

namespace CCommonFun {

int isInvalidName(const CString& name) {
    return modbSNValid(name, 0) != RTNORM ? 1 : 0;
}

int moGetReservedString(const wchar_t* name, wchar_t*& localized) {
    if (name == nullptr) {
        return RTERROR;
    }
    const wchar_t* text = wyutads::detail::localizedReserved(name);
    if (text == nullptr) {
        return RTERROR;
    }
    // The caller receives a newly allocated string and has to release it.
    return odutNewString(text, localized) == RTNORM ? RTNORM : RTERROR;
}

// Adds to parts without clearing it and returns its whole size: "a,,b" split at "," adds "a", ""
// and "b", giving 3 for an empty array and 5 for one that held 2.
int splitStr2Arr(const wchar_t* text, const wchar_t* separator, CStringArray& parts) {
    if (text == nullptr) {
        return 0;
    }
    // wcsstr finds an empty separator at once and step would be 0, so the loop below would never
    // end.
    if (separator == nullptr || *separator == 0) {
        parts.Add(CString(text));
        return static_cast<int>(parts.GetSize());
    }
    const std::size_t step = std::wcslen(separator);
    const wchar_t* rest = text;
    while (const wchar_t* found = std::wcsstr(rest, separator)) {
        parts.Add(CString(rest, static_cast<int>(found - rest)));
        rest = found + step;
    }
    // The rest is added even when empty, so "a," gives "a" and "".
    parts.Add(CString(rest));
    return static_cast<int>(parts.GetSize());
}

}  // namespace CCommonFun
