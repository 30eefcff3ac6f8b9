// The drawing SDK's exception: a status code, thrown where a function has no result to report
// a failure through.
#pragma once

#include <sdk/od_result.h>
#include <sdk/od_string.h>

class OdRxClass;

class OdError {
  public:
    explicit OdError(OdResult code);
    // An error carrying its own text (code eExtendedError).
    explicit OdError(const OdString& description);
    OdError(OdResult code, const OdString& description);
    virtual ~OdError();

    OdResult code() const { return m_code; }
    // The text given, else a fixed text for the code.
    OdString description() const;

  private:
    OdResult m_code;
    OdString m_description;
};

// The object's class is not the class asked for (code eNotThatKindOfClass).
class OdError_NotThatKindOfClass : public OdError {
  public:
    OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* wantedClass);

    // Names of the two classes, empty for a null class; the classes may be gone by the
    // time the error is caught.
    const OdString& objectClassName() const { return m_objectClass; }
    const OdString& wantedClassName() const { return m_wantedClass; }

  private:
    OdString m_objectClass;
    OdString m_wantedClass;
};

// An array index outside the array (code eInvalidIndex).
class OdError_InvalidIndex : public OdError {
  public:
    OdError_InvalidIndex();
};
