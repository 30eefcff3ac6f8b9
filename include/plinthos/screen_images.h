// Screen images and image export: asking for the file to write (in the host's file dialog or on
// the command line, remembering the folder in "lastFileDir"), asking for the objects, rendering
// through the host's preview service, and writing a raster file (its format named by the
// extension) or a Windows metafile. Also the preview service itself and the background colour
// of the current editing context.
#pragma once

#include <cstdint>

#include <plinthos/export.h>
#include <win/cstring.h>
#include <win/image.h>

class CWyPreviewService;

namespace CCommonFun {

// Asks for the path of a file to write with the extension ext (without dot: "bmp", "wmf"). In
// the file dialog when FILEDIA is on and no script or other module runs the command, or when
// forceDialog is set; else on the command line, where "~" opens the dialog, Enter takes the
// offered folder and name, and a folder that does not exist is refused (asked again while
// FILEDIA is on). path always ends in "." + ext (added when it ends otherwise). 5100 with path
// set; -5002 when cancelled on the command line; -5001 for a refused answer, for the dialog
// choosing nothing, and when the command line keeps failing; the dialog's other statuses.
PLINTHOS_API int moGetSaveFilePath(const wchar_t* ext, CString& path, bool forceDialog);
// The objects to export: raster asks with "select objects or <whole screen>" and takes an empty
// selection as the whole screen (5100 with selection 0, 0); otherwise objects must be
// selected (-5001 when none are). 5100 with the new set in selection (the caller frees it);
// other statuses pass through.
PLINTHOS_API int moGetSaveEntNames(std::int64_t selection[2], bool raster);
// Asks for the file and the objects, then writes the raster image (of the selected objects, or
// of the whole screen at SCREENSIZE) or the metafile of the selected objects. 5100 when
// written; the file prompt's or the selection's status when either ends otherwise (nothing is
// written then); -5001 when SCREENSIZE cannot be read, nothing was rendered or the file could
// not be written.
PLINTHOS_API int moOutputImageToFile(const wchar_t* ext, bool raster);

}  // namespace CCommonFun

// Fills the image (which must be empty) with a width x height picture: of the selection's
// members when it holds any, else of the current view. False without a preview service or
// when it renders nothing.
PLINTHOS_API bool ScreenOutputImage(ATL::CImage& image, int width, int height,
                                    const std::int64_t selection[2]);
// The host's preview service, or null when it offers none.
PLINTHOS_API CWyPreviewService* getGDIGs();
// The background colour of the current editing context: the block editor's when BLOCKEDITOR
// is 1, a layout's when the working database has TILEMODE off, else the model's; the host's
// current colours, or 0xE6E3E1, 0xFFFFFF and 0x000000 when they cannot be read. The argument
// is not used.
PLINTHOS_API unsigned long GetCurrentBackColor(int unused);
