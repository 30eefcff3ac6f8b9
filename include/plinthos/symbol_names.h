// Symbol-table names, name lists and plot styles: the name and id of every layer, linetype,
// text style, group and material; a free name for a copied dimension or multileader style;
// names of block records and drawing files; validity of symbol names and the localized forms
// of reserved names; the plot style names that the current layout offers; a text splitter.
//
// The working database is the one the SDK's host services report; the current drawing is the
// database of the host's current document. Nothing is printed.
#pragma once

#include <plinthos/export.h>
#include <sdk/db_object_id.h>
#include <sdk/od_array.h>
#include <sdk/od_string.h>
#include <win/carray.h>
#include <win/collections.h>
#include <win/cstring.h>

class OdDbDatabase;

// One entry of a name list.
struct PLINTHOS_API CMoCellInfo {
    CString name;
    OdDbObjectId id;
};
using CMoCellInfoArray = CArray<CMoCellInfo, const CMoCellInfo&>;

// The kind of style moGetStyleName finds a free name for.
enum SymbolTableStyle {
    kDimensionStyle = 0,   // the dimension style table
    kMultiLeaderStyle = 1  // the multileader style dictionary
};

// newName: name when it is free, else the copy text (resource text 20321, "副本 ") before it,
// then that with "(2) ", "(3) ", ... after the copy text: the first that is free. False for an
// empty name, a kind other than the two, no current drawing, or a table or dictionary that
// does not open.
PLINTHOS_API bool moGetStyleName(const CString& name, CString& newName, SymbolTableStyle kind);
// The name of the block record; empty for an id that does not open as one.
PLINTHOS_API CString moGetBlockTableRecordName(const OdDbObjectId& id);
// The database's file name, else that of the host document holding it; empty for null or none.
PLINTHOS_API CString moGetDBFileName(OdDbDatabase* db);

namespace CCommonFun {

// Append one cell per record (erased ones skipped) or entry of the working database's table or
// dictionary: 5100; -5001 without a working database or when the source does not open. A
// source that gives no iterator adds nothing.
PLINTHOS_API int getLayerName(CMoCellInfoArray& cells);
PLINTHOS_API int getLineType(CMoCellInfoArray& cells);
PLINTHOS_API int getTextStyle(CMoCellInfoArray& cells);
PLINTHOS_API int getGroupName(CMoCellInfoArray& cells);
// Entries that are materials only.
PLINTHOS_API int getMaterial(CMoCellInfoArray& cells);

// 1 when the host does not take the name as a symbol name, else 0.
PLINTHOS_API int isInvalidName(const CString& name);
// For a reserved name (the host's indices 0 to 24), a new copy of its localized form that the
// caller releases (odutNewString's). 5100; -5001 for a null name, a name that is not reserved,
// or no localized text.
PLINTHOS_API int moGetReservedString(const wchar_t* name, wchar_t*& localized);
// Appends the pieces of text between occurrences of separator (case-sensitive; pieces may be
// empty, the last one too), or the whole text for a null or empty separator. The size of parts
// afterwards (it is not cleared first); 0 for a null text.
PLINTHOS_API int splitStr2Arr(const wchar_t* text, const wchar_t* separator, CStringArray& parts);

// The plot style names the current layout offers, sorted. Without a plot style table: ByLayer,
// ByBlock and the localized Normal among the drawing's plot style names (each once); with
// one: the table's styles, with the defaults when asked. Always 5100.
PLINTHOS_API int moGetPlotStyleNames(OdArray<OdString>& names, int withDefaults);
// The drawing's or the table's names sorted, then ByLayer and ByBlock first when asked, and
// the localized Normal after them (or first). Always 5100.
PLINTHOS_API int moGetPlotStyleNames(OdArray<CString>& names, int withDefaults);
// The name is one of the first list's names without defaults (case-sensitive).
PLINTHOS_API bool moIsPlotStyleNameExist(const wchar_t* name);

}  // namespace CCommonFun
