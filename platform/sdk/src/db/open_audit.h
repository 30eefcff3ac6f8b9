// The registry behind the open-object audit and the record of misuse.
#pragma once

#include <string>

class OdDbObject;

namespace sdk::detail {

void noteOpened(const OdDbObject* object);
void noteClosed(const OdDbObject* object);
void recordDatabaseFault(std::string fault);
// "1F OdDbLine" (handle and class) for messages.
std::string describeObject(const OdDbObject* object);

}  // namespace sdk::detail
