/*
 * Holds a layer's colour index and its locked, frozen, off and hidden flags, and tells which
 * record class a layer table contains. Getters throw unless the record is readable, and setters
 * throw unless it is writable; through assertWriteEnabled, the first setter call on an open
 * resident record also sends the opened-for-modify notification.
 */
#include <sdk/db_layer_table.h>

#include <sdk/rx_class.h>

RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord)
RX_BUILTIN_CONS_DEFINE_MEMBERS(OdDbLayerTable, OdDbSymbolTable)

OdDbLayerTableRecord::OdDbLayerTableRecord() = default;
OdDbLayerTableRecord::~OdDbLayerTableRecord() = default;

// The four flags are independent: freezing a layer, for example, doesn't also turn it off.
bool OdDbLayerTableRecord::isLocked() const {
    assertReadEnabled();
    return m_locked;
}

void OdDbLayerTableRecord::setIsLocked(bool locked) {
    assertWriteEnabled();
    m_locked = locked;
}

bool OdDbLayerTableRecord::isFrozen() const {
    assertReadEnabled();
    return m_frozen;
}

void OdDbLayerTableRecord::setIsFrozen(bool frozen) {
    assertWriteEnabled();
    m_frozen = frozen;
}

bool OdDbLayerTableRecord::isOff() const {
    assertReadEnabled();
    return m_off;
}

void OdDbLayerTableRecord::setIsOff(bool off) {
    assertWriteEnabled();
    m_off = off;
}

bool OdDbLayerTableRecord::isHidden() const {
    assertReadEnabled();
    return m_hidden;
}

void OdDbLayerTableRecord::setIsHidden(bool hidden) {
    assertWriteEnabled();
    m_hidden = hidden;
}

int OdDbLayerTableRecord::colorIndex() const {
    assertReadEnabled();
    return m_colorIndex;
}

void OdDbLayerTableRecord::setColorIndex(int index) {
    assertWriteEnabled();
    m_colorIndex = index;
}

OdDbLayerTable::OdDbLayerTable() = default;
OdDbLayerTable::~OdDbLayerTable() = default;

OdRxClass* OdDbLayerTable::recordClass() const {
    return OdDbLayerTableRecord::desc();
}
