// Screen images and image export through the host's preview service and metafile writer.
#include <plinthos/screen_images.h>
#include <plinthos/system_variables.h>

#include <deque>

#include <host/database_helpers.h>
#include <host/display.h>
#include <host/selection.h>
#include <host/service.h>
#include <sdk/db_database.h>
#include <sdk/db_entity.h>
#include <sdk/db_entity_name.h>
#include <sdk/db_host_app_services.h>
#include <sdk/db_open.h>

#include "frame/res_string.h"

namespace {

// Renders a selection, or the whole view when there is none, into a bitmap or a metafile, and
// picks the background colour of the current space. moOutputImageToFile runs the export in a fixed
// order: path, selection, writer, release of the selection. The raster route goes through
// ScreenOutputImage to the preview service that getGDIGs looks up, the metafile route goes to
// modbWmfOut, and both open the selected entities through OpenMembers. A selection travels as two
// 64-bit integers, with a pair of zeros standing for no selection.
constexpr const wchar_t* kPreviewServiceKey = L"key_PreviewService";
// The preview service's drawing options: the current background, fitted to the entities, no
// margin, one-pixel lines.
constexpr int kCurrentBackground = -1;
constexpr int kFitToEntities = 1;
constexpr int kNoMargin = 0;
constexpr int kThinLines = 1;

// Fallbacks for GetCurrentBackColor when the host does not report its colour settings.
constexpr unsigned long kModelBackground = 0x000000;
constexpr unsigned long kLayoutBackground = 0xFFFFFF;
constexpr unsigned long kBlockEditorBackground = 0xE6E3E1;

bool isSet(const std::int64_t name[2]) {
    return name != nullptr && (name[0] != 0 || name[1] != 0);
}

// The check lets callers pass the pair unconditionally: after an export of the whole screen both
// halves are zero and there is nothing to release.
void freeSelection(const std::int64_t selection[2]) {
    if (isSet(selection)) {
        moedSSFree(selection);
    }
}

// The members of a selection, opened for read for as long as this lives (a closed object
// cannot be read), in the order they were opened.
class OpenMembers {
  public:
    // From the last member to the first, as the export draws them.
    explicit OpenMembers(const std::int64_t selection[2]) {
        std::int32_t length = 0;
        // An unset selection or a failed length query leaves the list empty, which
        // ScreenOutputImage takes as a request for the whole view.
        if (!isSet(selection) || moedSSLength(selection, &length) != RTNORM) {
            return;
        }
        // With three members the indices run 2, 1, 0. Names that do not resolve to an object are
        // skipped, so the list can be shorter than length.
        for (std::int32_t i = length - 1; i >= 0; --i) {
            ads_name name = {0, 0};
            OdDbObjectId id;
            if (moedSSName(selection, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk) {
                continue;
            }
            // Opened in place and taken out again if the open fails, so referenced() and
            // pointers() can use each remaining element without a check.
            auto& member = m_members.emplace_back(id, OdDb::kForRead);
            if (member.openStatus() != eOk) {
                m_members.pop_back();
            }
        }
    }

    bool empty() const { return m_members.empty(); }

    OdDbEntityPtrArray referenced() const {
        OdDbEntityPtrArray entities;
        for (const auto& member : m_members) {
            entities.push_back(OdDbEntityPtr(member.get()));
        }
        return entities;
    }

    // The raw pointers are good only while this object holds the entities open, so the array must
    // not outlive it.
    OdArray<OdDbEntity*> pointers() const {
        OdArray<OdDbEntity*> entities;
        for (const auto& member : m_members) {
            entities.push_back(member.get());
        }
        return entities;
    }

  private:
    // A deque grows and shrinks at its end without moving the other elements, so the open pointers
    // need not be copied or moved.
    std::deque<OdDbObjectPointer<OdDbEntity>> m_members;
};

// The raster image of the selection (or of the whole screen) at SCREENSIZE, saved to path.
int writeRaster(const CString& path, const std::int64_t selection[2]) {
    OdGePoint2d screen;
    if (wyutads::getVar(L"SCREENSIZE", screen) != RTNORM) {
        return RTERROR;
    }
    ATL::CImage image;
    if (!ScreenOutputImage(image, static_cast<int>(screen.x), static_cast<int>(screen.y),
                           selection) ||
        image.IsNull()) {
        return RTERROR;
    }
    // Without an explicit format, CImage::Save takes the file type from the extension in path.
    return image.Save(path) == S_OK ? RTNORM : RTERROR;
}

int writeMetafile(const CString& path, const std::int64_t selection[2]) {
    // A named local keeps the entities open until modbWmfOut returns.
    const OpenMembers members(selection);
    return modbWmfOut(path, members.pointers()) == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

namespace CCommonFun {

int moGetSaveEntNames(std::int64_t selection[2], bool raster) {
    selection[0] = 0;
    selection[1] = 0;
    ads_name set = {0, 0};
    int status = 0;
    if (raster) {
        CResString prompt(20480, L"选择对象或 <全部对象和视口>: ");
        const wchar_t* prompts[2] = {prompt.Load(), L""};
        status = moedSSGet(L":C:$:P", prompts, nullptr, nullptr, set);
        // Both halves are still zero here, and reporting RTNORM lets the export go on with them.
        // Other codes fall through and reach the caller unchanged, which ends the export.
        if (status == RTERROR) {
            return RTNORM;  // nothing selected: the whole screen
        }
    } else {
        status = moedSSGet(L":C", nullptr, nullptr, nullptr, set);
    }
    if (status == RTNORM) {
        selection[0] = set[0];
        selection[1] = set[1];
    }
    return status;
}

int moOutputImageToFile(const wchar_t* ext, bool raster) {
    CString path;
    int status = moGetSaveFilePath(ext, path, false);
    if (status != RTNORM) {
        return status;
    }
    std::int64_t selection[2] = {0, 0};
    status = moGetSaveEntNames(selection, raster);
    if (status != RTNORM) {
        return status;
    }
    status = raster ? writeRaster(path, selection) : writeMetafile(path, selection);
    // Reached whether the writer succeeded or failed, since status already holds its result.
    freeSelection(selection);
    return status;
}

}  // namespace CCommonFun

bool ScreenOutputImage(ATL::CImage& image, int width, int height, const std::int64_t selection[2]) {
    CWyPreviewService* preview = getGDIGs();
    if (preview == nullptr) {
        return false;
    }
    const OpenMembers members(selection);
    if (!members.empty()) {
        if (!image.Create(width, height, 32)) {
            return false;
        }
        // The rectangle runs upwards: 800 by 600 gives left 0, top 600, right 800, bottom 0.
        const RECT size{0, height, width, 0};
        const bool drawn =
            preview->drawEntities(image.GetDC(), size, members.referenced(), kCurrentBackground,
                                  kFitToEntities, kNoMargin, kThinLines);
        // The device context must be given back before Destroy deletes the bitmap, so this comes
        // ahead of the check on drawn.
        image.ReleaseDC();
        if (!drawn) {
            image.Destroy();
        }
        return drawn;
    }
    HBITMAP bitmap = preview->renderView(width, height);
    if (bitmap == nullptr) {
        return false;
    }
    // The image takes ownership of the bitmap and deletes it later, so it is not freed here.
    image.Attach(bitmap);
    return true;
}

// Gives null when there is no service list, the key is not registered, or the registered object
// has another type, which the dynamic_cast detects.
CWyPreviewService* getGDIGs() {
    CWyNamedServices* services = CWySystem::instance()->services();
    if (services == nullptr || !services->hasService(kPreviewServiceKey)) {
        return nullptr;
    }
    return dynamic_cast<CWyPreviewService*>(services->service(kPreviewServiceKey));
}

unsigned long GetCurrentBackColor(int /*unused*/) {
    MoColorSettings colours{};
    const bool known = moedGetCurrentColors(&colours) != FALSE;
    short blockEditor = 0;
    // Tested before the space, so the block editor's colour wins whatever TILEMODE says. A failed
    // read counts as being outside the editor.
    if (wyutads::getVar(L"BLOCKEDITOR", blockEditor) == RTNORM && blockEditor == 1) {
        return known ? colours.blockEditorBackground : kBlockEditorBackground;
    }
    const OdDbDatabase* working = oddbHostApplicationServices()->workingDatabase();
    // Without a working database the model colour is used.
    if (working != nullptr && !working->getTILEMODE()) {
        return known ? colours.layoutBackground : kLayoutBackground;
    }
    return known ? colours.modelBackground : kModelBackground;
}
