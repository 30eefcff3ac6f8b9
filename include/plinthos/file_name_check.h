// The check of a file name typed on the command line: it validates the name, completes it to a
// full path against the current directory, the current drive or a drive's own current
// directory, says whether the folder exists, and writes a ready message for the caller to
// show. It prints nothing, and the process's current directory is the same afterwards.
#pragma once

#include <plinthos/export.h>
#include <sdk/od_array.h>
#include <sdk/od_string.h>

namespace wyutads {

enum CheckFileResult {
    kFileNameValid = 0,       // fullPath holds the full path; no message
    kFileNameTilde = 1,       // the name begins with "~"
    kFileNameEmpty = 2,       // null or empty
    kFileNameInvalid = 3,     // refused characters, length, a bare drive, a folder name, ...
    kFileFolderMissing = 4,   // the folder does not exist
    kFileNoCurrentFolder = 5  // the current directory, or its drive, cannot be read; no message
};

// The message buffer holds this many characters with the terminator; longer messages are cut
// to it. fullPath holds 260.
inline constexpr int kCheckFileMessageSize = 1400;
inline constexpr int kCheckFilePathSize = 260;

// extensions: the caller's file extensions, each with its leading "."; suffix: shown after the
// name in two of the messages. fullPath and message may be null.
PLINTHOS_API CheckFileResult MoEdCheckFileName(const wchar_t* name, wchar_t* fullPath,
                                               wchar_t* message,
                                               const OdArray<OdString>& extensions,
                                               const wchar_t* suffix);
PLINTHOS_API CheckFileResult MoEdCheckFileName2(const wchar_t* name, wchar_t* fullPath,
                                                OdArray<OdString>& extensions,
                                                const wchar_t* suffix, wchar_t* message);

}  // namespace wyutads
