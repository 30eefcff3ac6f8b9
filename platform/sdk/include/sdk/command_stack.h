// The host's stack of registered commands, reached through the SDK.
#pragma once

#include <sdk/od_result.h>
#include <sdk/rx_object.h>
#include <win/types.h>

using OdEdCommandFunction = void (*)();

class OdEdCommandStack : public OdRxObject {
    RX_DECLARE_MEMBERS(OdEdCommandStack);

  public:
    // Registers a command under its group. eInvalidInput for a null or empty group or global
    // name; eDuplicateKey when the group has a command of that global name already (names
    // compared without regard to ASCII case). A null local name stands for the global one.
    OdResult addCommand(const wchar_t* groupName, const wchar_t* globalName,
                        const wchar_t* localName, int flags, OdEdCommandFunction function,
                        void* uiContext = nullptr, int fcode = -1,
                        HINSTANCE resourceInstance = nullptr, void* reserved = nullptr);
    // eKeyNotFound when the group has no such command.
    OdResult removeCmd(const wchar_t* groupName, const wchar_t* globalName);
};
using OdEdCommandStackPtr = OdSmartPtr<OdEdCommandStack>;

// The process's command stack; never null.
OdEdCommandStackPtr odedRegCmds();
