// The kind of value a drawing-file group code carries, as result-buffer chains and
// extended records store it.
#pragma once

namespace OdDb {

enum DwgDataType {
    kDwgNull = 0,  // no value (for example -3, the extended-data sentinel)
    kDwgReal = 1,
    kDwgInt32 = 2,
    kDwgInt16 = 3,
    kDwgInt8 = 4,
    kDwgText = 5,
    kDwgBChunk = 6,
    kDwgHandle = 7,  // a handle written as hexadecimal text
    kDwgHardOwnershipId = 8,
    kDwgSoftOwnershipId = 9,
    kDwgHardPointerId = 10,
    kDwgSoftPointerId = 11,
    kDwg3Real = 12,
    kDwgInt64 = 13,
    kDwgNotRecognized = 19
};

}  // namespace OdDb

// The kind of value of a group code (0 to 1071 and the negative codes -1 to -5);
// kDwgNotRecognized for any other code, result-buffer type codes (5000 and up) included.
OdDb::DwgDataType oddbGroupCodeToType(int groupCode);
