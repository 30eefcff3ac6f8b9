// A reference to a drawing of another format shown in this one: like a block reference, it
// places the referenced geometry with a position and a transform, and a pick inside it is a
// nested pick. The referenced file itself is not read here.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/od_string.h>

class OdDbDgnReference : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbDgnReference);

  public:
    OdDbDgnReference();
    ~OdDbDgnReference() override;

    OdString sourceFileName() const;
    void setSourceFileName(const OdString& name);
    // From the referenced drawing's coordinates to the world.
    OdGeMatrix3d transform() const;
    OdResult setTransform(const OdGeMatrix3d& transform);

    OdResult transformBy(const OdGeMatrix3d& transform) override;
    void copyFrom(const OdRxObject* source) override;

  private:
    OdString m_sourceFileName;
    OdGeMatrix3d m_transform;
};
using OdDbDgnReferencePtr = OdSmartPtr<OdDbDgnReference>;
