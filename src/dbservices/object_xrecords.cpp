// Extended records in an object's extension dictionary: whole chains and one typed value.
#include <plinthos/groups_dictionaries.h>
#include <sdk/db_xrecord.h>
#include <sdk/dwg_data_type.h>

#include "dbservices/dictionary_entries.h"
#include "dbservices/xrecord_values.h"

namespace {

using wyutads::detail::ClosingPtr;

// Runs a function of these whose object may not be open as it needs: the SDK's error ends
// it with the failure value 0, after the guards closed what it had opened.
template <class Body>
int failingWithZero(Body body) {
    try {
        return body();
    } catch (const OdError&) {
        return 0;
    }
}

// The data of the first entry of obj's extension dictionary whose name, trimmed of white
// space, equals name without regard to case and that opens as a record. False when there
// is none or its read fails.
bool readMatchingRecord(OdDbObject* obj, const CString& name, resbuf** chain) {
    if (!obj || !chain) {
        return false;
    }
    ClosingPtr<OdDbDictionary> extension;
    if (oddbOpenObject(extension.out(), obj->extensionDictionary(), OdDb::kForRead) != eOk) {
        return false;
    }
    const OdDbDictionaryIteratorPtr it = extension->newIterator();
    for (; !it.isNull() && !it->done(); it->next()) {
        CString entryName(it->name().c_str());
        if (entryName.Trim().CompareNoCase(name) != 0) {
            continue;
        }
        ClosingPtr<OdDbXrecord> record;
        if (oddbOpenObject(record.out(), it->objectId(), OdDb::kForRead) == eOk) {
            return record->rbChain(chain) == eOk;
        }
    }
    return false;
}

// The record name of obj's extension dictionary opened for write, made (with the extension
// dictionary) when absent. obj is open for write when something is to be made.
void openOrMakeRecord(OdDbObject* obj, const CString& name, ClosingPtr<OdDbXrecord>& record) {
    if (!obj) {
        return;
    }
    if (obj->extensionDictionary().isNull()) {
        const OdResult made = obj->createExtensionDictionary();
        if (made != eOk && made != eAlreadyInDb) {
            return;
        }
    }
    ClosingPtr<OdDbDictionary> extension;
    if (oddbOpenObject(extension.out(), obj->extensionDictionary(), OdDb::kForWrite) != eOk) {
        return;
    }
    record.reset(wyutads::detail::openOrMakeEntry<OdDbXrecord>(*extension.get(), OdString(name)));
}

int readValue(OdDbObject* obj, const CString& xrecName, int groupCode, void* value,
              std::size_t valueBytes) {
    return failingWithZero([&] {
        resbuf* chain = nullptr;
        if (!value || !readMatchingRecord(obj, xrecName, &chain)) {
            return 0;
        }
        const bool copied = wyutads::detail::readItemValue(chain, groupCode, value, valueBytes);
        odutRelRb(chain);
        return copied ? 1 : 0;
    });
}

}  // namespace

int moGetXRecordRbFromObj(OdDbObject* obj, CString xrecName, resbuf** chain) {
    return failingWithZero([&] { return readMatchingRecord(obj, xrecName, chain) ? 1 : 0; });
}

int moSetXRecordRbToObj(OdDbObject* obj, CString xrecName, resbuf* chain) {
    return failingWithZero([&] {
        ClosingPtr<OdDbXrecord> record;
        openOrMakeRecord(obj, xrecName, record);
        return record && record->setFromRbChain(chain) == eOk ? 1 : 0;
    });
}

int moGetXRecordDataFromObj(OdDbObject* obj, CString xrecName, int groupCode, void* value) {
    // The buffer's size is not known: the widest fixed value, or a bounded text.
    constexpr std::size_t kFixedBytes = 3 * sizeof(double);
    constexpr std::size_t kTextBytes = kXRecordTextBound * sizeof(wchar_t);
    return readValue(obj, xrecName, groupCode, value,
                     oddbGroupCodeToType(groupCode) == OdDb::kDwgText ? kTextBytes : kFixedBytes);
}

int moGetXRecordDataFromObj(OdDbObject* obj, CString xrecName, int groupCode, void* value,
                            std::size_t valueBytes) {
    return readValue(obj, xrecName, groupCode, value, valueBytes);
}

int moSetXRecordDataToObj(OdDbObject* obj, CString xrecName, int groupCode, void* value) {
    if (!value || !wyutads::detail::isTypedValueCode(groupCode)) {
        return 0;
    }
    return failingWithZero([&] {
        ClosingPtr<OdDbXrecord> record;
        openOrMakeRecord(obj, xrecName, record);
        resbuf* chain = nullptr;
        if (!record || record->rbChain(&chain) != eOk) {
            return 0;
        }
        const bool stored = wyutads::detail::writeItemValue(chain, groupCode, value) &&
                            record->setFromRbChain(chain) == eOk;
        odutRelRb(chain);
        return stored ? 1 : 0;
    });
}
