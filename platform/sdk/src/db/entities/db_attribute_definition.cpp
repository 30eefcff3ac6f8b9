/*
 * Keeps an attribute definition's tag, prompt, text, position and height as plain values behind
 * open checks.
 */
#include <sdk/db_attribute_definition.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbAttributeDefinition, OdDbEntity)

OdDbAttributeDefinition::OdDbAttributeDefinition() = default;
OdDbAttributeDefinition::~OdDbAttributeDefinition() = default;

// Type is what the getter returns and Param what the setter takes, so strings and points come in
// by reference and doubles by value.
#define ODDB_ATTDEF_VALUE(Type, Param, getter, setter, member) \
    Type OdDbAttributeDefinition::getter() const {             \
        assertReadEnabled();                                   \
        return member;                                         \
    }                                                          \
    OdResult OdDbAttributeDefinition::setter(Param value) {    \
        assertWriteEnabled();                                  \
        member = value;                                        \
        return eOk;                                            \
    }

// Nothing is validated: an empty tag or a zero height is stored and the setter still returns eOk.
ODDB_ATTDEF_VALUE(OdString, const OdString&, tag, setTag, m_tag)
ODDB_ATTDEF_VALUE(OdString, const OdString&, prompt, setPrompt, m_prompt)
ODDB_ATTDEF_VALUE(OdString, const OdString&, textString, setTextString, m_text)
ODDB_ATTDEF_VALUE(OdGePoint3d, const OdGePoint3d&, position, setPosition, m_position)
ODDB_ATTDEF_VALUE(double, double, height, setHeight, m_height)
