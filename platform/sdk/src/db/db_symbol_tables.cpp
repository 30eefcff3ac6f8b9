/*
 * Defines the symbol tables that differ from the base only in the class of record they hold, one
 * macro line for each table and its record.
 */
#include <sdk/db_symbol_tables.h>

#include <sdk/rx_class.h>

// OdDbSymbolTable::add tests a record against recordClass, so a linetype record offered to the
// text style table gets eWrongObjectType.
#define ODDB_DEFINE_NAME_ONLY_TABLE(Table, Record)                \
    RX_BUILTIN_CONS_DEFINE_MEMBERS(Record, OdDbSymbolTableRecord) \
    RX_BUILTIN_CONS_DEFINE_MEMBERS(Table, OdDbSymbolTable)        \
    Record::Record() = default;                                   \
    Record::~Record() = default;                                  \
    Table::Table() = default;                                     \
    Table::~Table() = default;                                    \
    OdRxClass* Table::recordClass() const {                       \
        return Record::desc();                                    \
    }

ODDB_DEFINE_NAME_ONLY_TABLE(OdDbLinetypeTable, OdDbLinetypeTableRecord)
ODDB_DEFINE_NAME_ONLY_TABLE(OdDbTextStyleTable, OdDbTextStyleTableRecord)
ODDB_DEFINE_NAME_ONLY_TABLE(OdDbDimStyleTable, OdDbDimStyleTableRecord)
ODDB_DEFINE_NAME_ONLY_TABLE(OdDbRegAppTable, OdDbRegAppTableRecord)
