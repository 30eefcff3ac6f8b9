/*
 * Holds a reference to a source file by name, together with the matrix that places it. The name is
 * stored and returned as text and no file is opened here. setTransform replaces the placement,
 * while transformBy adds to it.
 */
#include <sdk/db_dgn_reference.h>

#include <sdk/rx_class.h>

#include "../curves/curve_support.h"

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbDgnReference, OdDbEntity)

OdDbDgnReference::OdDbDgnReference() = default;
OdDbDgnReference::~OdDbDgnReference() = default;

OdString OdDbDgnReference::sourceFileName() const {
    assertReadEnabled();
    return m_sourceFileName;
}

void OdDbDgnReference::setSourceFileName(const OdString& name) {
    assertWriteEnabled();
    m_sourceFileName = name;
}

OdGeMatrix3d OdDbDgnReference::transform() const {
    assertReadEnabled();
    return m_transform;
}

OdResult OdDbDgnReference::setTransform(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    m_transform = transform;
    return eOk;
}

OdResult OdDbDgnReference::transformBy(const OdGeMatrix3d& transform) {
    assertWriteEnabled();
    // The new transform goes on the left so that it acts after the stored one: with a stored move
    // of 1 along x and a scale by 2, the origin goes to 1 and then to 2; the reverse order would
    // give 1.
    m_transform = transform * m_transform;
    return eOk;
}

void OdDbDgnReference::copyFrom(const OdRxObject* source) {
    const auto& other = sdk::detail::copySource<OdDbDgnReference>(source);
    other.assertReadEnabled();
    assertWriteEnabled();
    m_sourceFileName = other.m_sourceFileName;
    m_transform = other.m_transform;
    sdk::detail::copyEntityTraits(other, *this);
}
