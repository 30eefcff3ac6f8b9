// Reading and writing one host system variable through a result-buffer node on the caller's
// stack, and the sized forms of the text reads.
#pragma once

#include <cstddef>

#include <plinthos/export.h>
#include <sdk/resbuf.h>

namespace wyutads::detail {

// One moedGetVar into a cleared node. A text the host put into the node is released when
// this goes, so a read of a text variable of the wrong type leaks nothing.
class HostVariable {
  public:
    explicit HostVariable(const wchar_t* name);
    ~HostVariable();
    HostVariable(const HostVariable&) = delete;
    HostVariable& operator=(const HostVariable&) = delete;

    int status() const { return m_status; }
    bool read() const { return m_status == RTNORM; }
    short type() const { return m_node.restype; }
    const ads_u_val& value() const { return m_node.resval; }

  private:
    resbuf m_node{};
    int m_status;
};

// Reads the variable; when the host answers 5100 with one of `types`, passes the value and
// its type to `copy` and returns 5100, else -5001 without calling it. A null name is -5001.
template <typename Copy, typename... Types>
int readVariable(const wchar_t* name, Copy&& copy, Types... types) {
    if (name == nullptr) {
        return RTERROR;
    }
    const HostVariable variable(name);
    if (!variable.read() || ((variable.type() != types) && ...)) {
        return RTERROR;
    }
    copy(variable.value(), variable.type());
    return RTNORM;
}

// Releases a text made by odutNewString (there is no string-only release among the odut
// functions, so it goes through a node) and sets it to null.
void releaseHostString(wchar_t*& text);

// moedSetVar of a node holding this type and value; the host's status.
int writeVariable(const wchar_t* name, short type, const ads_u_val& value);

// Text of a variable into a buffer of `size` characters: 5100 when it fits with its
// terminator; -5001 (buffer untouched) for a null buffer, a size of 0, a text that does not
// fit, or any failure of the read. getVarS also returns -5001 for a false flag.
int getVarS(const wchar_t* name, wchar_t* buffer, std::size_t size, bool flag);
int getVarText(const wchar_t* name, wchar_t* buffer, std::size_t size);

}  // namespace wyutads::detail
