// The records of every live database, so an entity name can be checked before its address
// is trusted.
#pragma once

class OdDbStub;

namespace sdk::detail {

void registerStub(const OdDbStub* stub);
void unregisterStub(const OdDbStub* stub);
bool isLiveStub(const OdDbStub* stub);

}  // namespace sdk::detail
