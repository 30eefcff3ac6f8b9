// MFC's exception objects. MFC throws pointers (catch (CException* e) { e->Delete(); }); the
// invalid-argument exception is one static object that Delete() leaves alone, so a caught
// pointer never leaks whether or not the catcher deletes it.
#pragma once

#include <win/types.h>

class CException {
  public:
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;
    virtual ~CException() = default;

    // Frees a heap-made exception; static ones (autoDelete FALSE) stay.
    void Delete();

  protected:
    BOOL m_bAutoDelete;
};

class CInvalidArgException : public CException {
  public:
    explicit CInvalidArgException(BOOL autoDelete = TRUE) : CException(autoDelete) {}
};

// Throws the process's static CInvalidArgException (as a CInvalidArgException*).
[[noreturn]] void AfxThrowInvalidArgException();
