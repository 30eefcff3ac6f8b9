/*
 * Exceptions delete themselves only when flagged to; the invalid-argument one is a single static
 * object, thrown by pointer.
 */
#include <win/exceptions.h>

void CException::Delete() {
    if (m_bAutoDelete) {
        delete this;
    }
}

void AfxThrowInvalidArgException() {
    static CInvalidArgException simpleException(FALSE);
    throw &simpleException;
}
