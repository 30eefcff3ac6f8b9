// The current layout, its plot style table, and regeneration requests.
#include <plinthos/views.h>

#include <algorithm>
#include <string>

#include <host/command_line.h>
#include <host/regen.h>
#include <host/views.h>
#include <sdk/db_block_table.h>
#include <sdk/db_database.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_layout.h>
#include <sdk/db_open.h>

#include "dbservices/current_drawing.h"
#include "frame/res_string.h"

namespace {

constexpr unsigned kRegeneratingModel = 20501;
constexpr unsigned kRegeneratingLayout = 20502;

void printText(unsigned id, const wchar_t* fallback) {
    CResString text(id, fallback);
    moutPrintf(L"%s", text.Load());
}

}  // namespace

namespace CCommonFun {

// Goes from the working drawing to its current space and reads the layout id off that block table
// record. RTERROR means there is no drawing or the space did not open, and id is then left as it
// was.
int moGetCurrentLayoutId(OdDbObjectId& id) {
    OdDbDatabase* db = wyutads::detail::currentDrawing();
    if (db == nullptr) {
        return RTERROR;
    }
    OdDbObjectPointer<OdDbBlockTableRecord> space(db->currentSpaceId(), OdDb::kForRead);
    if (space.openStatus() != eOk) {
        return RTERROR;
    }
    id = space->getLayoutId();
    return RTNORM;
}

// The sheet name is read from the layout that moGetCurrentLayoutId finds. A layout without a sheet
// still gives RTNORM, with an empty text, so callers test the first character. On RTERROR name is
// not written.
int moGetCurrentLayoutStyleSheet(const wchar_t*& name) {
    // The layout's own text goes with its open; callers get a copy that stays until the next
    // call.
    static std::wstring kept;
    OdDbObjectId layoutId;
    if (moGetCurrentLayoutId(layoutId) != RTNORM) {
        return RTERROR;
    }
    OdDbObjectPointer<OdDbLayout> layout(layoutId, OdDb::kForRead);
    if (layout.openStatus() != eOk) {
        return RTERROR;
    }
    const OdChar* sheet = nullptr;
    if (layout->getCurrentStyleSheet(sheet) != eOk) {
        return RTERROR;
    }
    // A null sheet has to become an empty text here, because a std::wstring cannot be assigned
    // from a null pointer.
    kept = sheet != nullptr ? sheet : L"";
    name = kept.c_str();
    return RTNORM;
}

// Mode 2 is carried out here, entity by entity; other modes go to the host unchanged, and
// showMessage has no effect on them.
void postRegen(unsigned long mode, const OdArray<OdDbObjectId>& ids, int count, bool showMessage) {
    if (mode != 2) {
        moedPostRegen(mode, ids, count);
        return;
    }
    // Keeps the loop inside the array: with 3 ids a count of 5 updates 3, and a count of -1
    // updates none.
    const int updates = std::clamp(count, 0, static_cast<int>(ids.size()));
    for (int i = 0; i < updates; ++i) {
        ads_name name;
        // An id that gives no entity name is passed over and the rest are still updated.
        if (oddbGetAdsName(name, ids[static_cast<unsigned>(i)]) == eOk) {
            modbEntUpd(name);
        }
    }
    if (!showMessage) {
        return;
    }
    const OdDbDatabase* db = oddbHostApplicationServices()->workingDatabase();
    if (db != nullptr && !db->getTILEMODE()) {
        printText(kRegeneratingLayout, L"\n正在重生成布局。");
    }
    printText(kRegeneratingModel, L"\n正在重生成模型。");
}

void moedPostRedraw(unsigned long /*mode*/) {}

}  // namespace CCommonFun
