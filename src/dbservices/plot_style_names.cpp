// The plot style names the current layout offers: those of its plot style table, or those of
// the drawing when it has none.
#include <plinthos/symbol_names.h>
#include <plinthos/views.h>

#include <algorithm>

#include <host/service.h>
#include <sdk/db_database.h>
#include <sdk/db_dictionary_with_default.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_open.h>

#include "dbservices/reserved_names.h"

namespace {

// The unlocalized spelling, used to filter the entry out of both sources and to look up the
// localized form that the callers put in its place.
constexpr const wchar_t* kNormal = L"Normal";

// Case is ignored, so an entry spelled NORMAL is filtered out too.
bool isNormal(const OdString& name) {
    return name.iCompare(kNormal) == 0;
}

// Entry names of the working database's plot-style-name dictionary but Normal; false when it
// does not open or gives no iterator.
template <class Add>
bool eachDrawingName(Add add) {
    OdDbDatabase* db = oddbHostApplicationServices()->workingDatabase();
    if (db == nullptr) {
        return false;
    }
    OdDbObjectPointer<OdDbDictionaryWithDefault> names(db->getPlotStyleNameDictionaryId(),
                                                       OdDb::kForRead);
    if (names.openStatus() != eOk) {
        return false;
    }
    OdDbDictionaryIteratorPtr it = names->newIterator();
    if (it.isNull()) {
        return false;
    }
    for (; !it->done(); it->next()) {
        if (!isNormal(it->name())) {
            add(it->name());
        }
    }
    return true;
}

// Style names of the host's table of that name but Normal; the table is given back.
template <class Add>
void eachTableName(const wchar_t* tableName, Add add) {
    // Without an application or a table of that name nothing is added, and the caller is not told.
    CWyApplication* application = CWySystem::instance()->application();
    CWyPlotStyleTable* table =
        application != nullptr ? application->plotStyleTable(tableName) : nullptr;
    if (table == nullptr) {
        return;
    }
    const int count = table->styleCount();
    for (int i = 0; i < count; ++i) {
        const OdString name = table->styleName(i);
        if (!isNormal(name)) {
            add(name);
        }
    }
    // A table obtained from the application has to be handed back to it; the null case has already
    // returned, so the two calls stay paired.
    application->releasePlotStyleTable(table);
}

// The localized Normal, or the text "Normal" when the host gives none.
OdString normalOrDefault() {
    const wchar_t* localized = wyutads::detail::localizedReserved(kNormal);
    return localized != nullptr ? OdString(localized) : OdString(kNormal);
}

}  // namespace

namespace CCommonFun {

// withDefaults counts only when the layout has a plot style table; without one, ByLayer and
// ByBlock are listed whatever its value. The result is RTNORM even when the layout's sheet cannot
// be read, and names is then just sorted.
int moGetPlotStyleNames(OdArray<OdString>& names, int withDefaults) {
    const wchar_t* tableName = nullptr;
    if (moGetCurrentLayoutStyleSheet(tableName) == RTNORM) {
        // An empty text is how moGetCurrentLayoutStyleSheet reports a layout without a sheet. The
        // pointer is not null here, since RTNORM came with it.
        if (*tableName == 0) {
            names.insertAt(0, OdString(L"ByLayer"));
            names.insertAt(1, OdString(L"ByBlock"));
            // When the host has no localized form the entry is left out here, whereas the other
            // branch falls back on the plain text.
            if (const wchar_t* normal = wyutads::detail::localizedReserved(kNormal)) {
                names.insertAt(2, OdString(normal));
            }
            eachDrawingName([&](const OdString& name) {
                // The drawing's dictionary may have entries of its own for the names just
                // inserted, such as ByLayer; the test keeps them from being listed twice.
                if (!names.contains(name)) {
                    names.append(name);
                }
            });
        } else {
            if (withDefaults != 0) {
                names.insertAt(0, OdString(L"ByLayer"));
                names.insertAt(1, OdString(L"ByBlock"));
                names.insertAt(2, normalOrDefault());
            }
            eachTableName(tableName, [&](const OdString& name) { names.append(name); });
        }
    }
    // The sort takes in the defaults as well, so their places 0, 1 and 2 do not last: ByBlock ends
    // up before ByLayer. The CString overload keeps its defaults on top instead.
    std::sort(names.begin(), names.end(),
              [](const OdString& a, const OdString& b) { return a.compare(b) < 0; });
    return RTNORM;
}

// Differs from the other overload in more than the string type: ByLayer and ByBlock follow
// withDefaults in both cases, and Normal is added whatever happens, even when the sheet cannot be
// read.
int moGetPlotStyleNames(OdArray<CString>& names, int withDefaults) {
    const wchar_t* tableName = nullptr;
    if (moGetCurrentLayoutStyleSheet(tableName) == RTNORM) {
        const auto add = [&](const OdString& name) { names.append(CString(name.c_str())); };
        if (*tableName == 0) {
            eachDrawingName(add);
        } else {
            eachTableName(tableName, add);
        }
    }
    // Sorting comes before the defaults are inserted, which is what keeps them at the head of the
    // list.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    if (withDefaults != 0) {
        names.insertAt(0, CString(L"ByLayer"));
        names.insertAt(1, CString(L"ByBlock"));
    }
    // Normal goes after the two defaults, or first without them. Starting from an empty array and
    // styles A and B, the list is ByLayer, ByBlock, Normal, A, B with defaults and Normal, A, B
    // without.
    names.insertAt(withDefaults != 0 ? 2 : 0, CString(normalOrDefault().c_str()));
    return RTNORM;
}

// Searches the list made without defaults. With a plot style table, ByLayer is therefore found
// only if the table itself has a style of that name; without a table it is found, as that case
// lists it regardless.
bool moIsPlotStyleNameExist(const wchar_t* name) {
    if (name == nullptr) {
        return false;
    }
    OdArray<OdString> names;
    moGetPlotStyleNames(names, 0);
    return names.contains(OdString(name));
}

}  // namespace CCommonFun
