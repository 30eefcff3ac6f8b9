// The layer table and its records with the four states the drawing keeps per layer.
#pragma once

#include <sdk/db_symbol_table.h>

class OdDbLayerTableRecord : public OdDbSymbolTableRecord {
    RX_DECLARE_MEMBERS(OdDbLayerTableRecord);

  public:
    OdDbLayerTableRecord();
    ~OdDbLayerTableRecord() override;

    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isFrozen() const;
    void setIsFrozen(bool frozen);
    bool isOff() const;
    void setIsOff(bool off);
    // Hidden from the layer lists of the user interface.
    bool isHidden() const;
    void setIsHidden(bool hidden);

    // 1-255; 7 by default.
    int colorIndex() const;
    void setColorIndex(int index);

  private:
    bool m_locked = false;
    bool m_frozen = false;
    bool m_off = false;
    bool m_hidden = false;
    int m_colorIndex = 7;
};

class OdDbLayerTable : public OdDbSymbolTable {
    RX_DECLARE_MEMBERS(OdDbLayerTable);

  public:
    OdDbLayerTable();
    ~OdDbLayerTable() override;
    OdRxClass* recordClass() const override;
};
