/*
 * Turns result codes into exceptions that carry readable text. An error holds a code and an
 * optional description; when the description is empty, the text is looked up in a fixed table at
 * the time it is asked for. The class-cast error builds its message up front from the names of the
 * two classes.
 */
#include <sdk/od_error.h>

#include <sdk/rx_class.h>

namespace {

struct ResultText {
    OdResult code;
    const wchar_t* text;
};

// Searched from the top, so order affects only lookup time. A code without an entry still gets a
// text from textOf.
constexpr ResultText kTexts[] = {
    {eOk, L"No error"},
    {eNotImplementedYet, L"Not implemented yet"},
    {eNotApplicable, L"Not applicable"},
    {eInvalidInput, L"Invalid input"},
    {eOutOfMemory, L"Out of memory"},
    {eBufferTooSmall, L"Buffer too small"},
    {eInvalidOpenState, L"Invalid open state"},
    {eNullHandle, L"Null handle"},
    {eUnknownHandle, L"Unknown handle"},
    {eNullObjectPointer, L"Null object pointer"},
    {eNullObjectId, L"Null object id"},
    {eKeyNotFound, L"Key not found"},
    {eDuplicateKey, L"Duplicate key"},
    {eInvalidIndex, L"Invalid index"},
    {eAlreadyInDb, L"Object already in database"},
    {eInvalidKey, L"Invalid key"},
    {eWrongObjectType, L"Wrong object type"},
    {eWrongDatabase, L"Wrong database"},
    {eNotOpenForRead, L"Not opened for read"},
    {eNotOpenForWrite, L"Not opened for write"},
    {eNotThatKindOfClass, L"Not that kind of class"},
    {eNotInDatabase, L"Object not in database"},
    {eNoDatabase, L"No database"},
    {eWasErased, L"Object was erased"},
    {ePermanentlyErased, L"Object was permanently erased"},
    {eWasOpenForRead, L"Object was open for read"},
    {eWasOpenForWrite, L"Object was open for write"},
    {eWasOpenForNotify, L"Object was open for notify"},
    {eAtMaxReaders, L"Object is at the maximum of readers"},
    {eNullPtr, L"Null pointer"},
    {eExtendedError, L"Extended error"},
    {eNotInitializedYet, L"Not initialized yet"},
};

OdString textOf(OdResult code) {
    for (const ResultText& entry : kTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    // format returns a reference to the temporary string; returning by value copies the text
    // before that temporary ends.
    return OdString().format(L"Error %d", static_cast<int>(code));
}

// A null class gives an empty name, so building an error message never dereferences it.
OdString nameOf(const OdRxClass* cls) {
    return cls ? cls->name() : OdString();
}

}  // namespace

OdError::OdError(OdResult code) : m_code(code) {}
// A bare description has no code of its own and is filed under eExtendedError.
OdError::OdError(const OdString& description)
    : m_code(eExtendedError), m_description(description) {}
OdError::OdError(OdResult code, const OdString& description)
    : m_code(code), m_description(description) {}
OdError::~OdError() = default;

// An error built with an empty description also falls back to the table: eInvalidIndex gives
// "Invalid index".
OdString OdError::description() const {
    return m_description.isEmpty() ? textOf(m_code) : m_description;
}

// The base is built before the members, so the names are fetched again for the message instead of
// being read from m_objectClass and m_wantedClass.
OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* objectClass,
                                                       const OdRxClass* wantedClass)
    : OdError(eNotThatKindOfClass,
              OdString().format(L"Object of class %ls can't be converted to %ls",
                                nameOf(objectClass).c_str(), nameOf(wantedClass).c_str())),
      m_objectClass(nameOf(objectClass)),
      m_wantedClass(nameOf(wantedClass)) {}

OdError_InvalidIndex::OdError_InvalidIndex() : OdError(eInvalidIndex) {}
