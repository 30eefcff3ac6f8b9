// The symbol tables whose records carry only their names here: linetypes, text styles,
// dimension styles and registered applications (the names extended data is filed under). The
// tables of views and coordinate systems, whose records carry more, are included too.
#pragma once

#include <sdk/db_symbol_table.h>
#include <sdk/db_ucs_table.h>
#include <sdk/db_view_tables.h>

// A table class and its record class, each with its run-time class.
#define ODDB_DECLARE_NAME_ONLY_TABLE(Table, Record) \
    class Record : public OdDbSymbolTableRecord {   \
        RX_DECLARE_MEMBERS(Record);                 \
                                                    \
      public:                                       \
        Record();                                   \
        ~Record() override;                         \
    };                                              \
    class Table : public OdDbSymbolTable {          \
        RX_DECLARE_MEMBERS(Table);                  \
                                                    \
      public:                                       \
        Table();                                    \
        ~Table() override;                          \
        OdRxClass* recordClass() const override;    \
    }

ODDB_DECLARE_NAME_ONLY_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord);
ODDB_DECLARE_NAME_ONLY_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord);
ODDB_DECLARE_NAME_ONLY_TABLE(OdDbDimStyleTable, OdDbDimStyleTableRecord);
ODDB_DECLARE_NAME_ONLY_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord);
