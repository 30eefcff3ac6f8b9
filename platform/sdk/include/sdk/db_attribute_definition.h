// An attribute definition of a block: the tag, prompt and default text that each insertion's
// attribute starts from.
#pragma once

#include <sdk/db_entity.h>
#include <sdk/od_string.h>

class OdDbAttributeDefinition : public OdDbEntity {
    RX_DECLARE_MEMBERS(OdDbAttributeDefinition);

  public:
    OdDbAttributeDefinition();
    ~OdDbAttributeDefinition() override;

    OdString tag() const;
    OdResult setTag(const OdString& tag);
    OdString prompt() const;
    OdResult setPrompt(const OdString& prompt);
    OdString textString() const;
    OdResult setTextString(const OdString& text);
    OdGePoint3d position() const;
    OdResult setPosition(const OdGePoint3d& position);
    double height() const;
    OdResult setHeight(double height);

  private:
    OdString m_tag;
    OdString m_prompt;
    OdString m_text;
    OdGePoint3d m_position;
    double m_height = 2.5;
};
using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
