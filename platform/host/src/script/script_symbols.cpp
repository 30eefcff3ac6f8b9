/*
 * Stores script symbols as result-buffer chains under names that ignore case. Chains are copied on
 * the way in and on the way out, so the table and its callers do not share nodes, except through
 * symbol(), which lends the stored chain. The Chain wrapper releases a value when its entry is
 * replaced or erased.
 */
#include <host/script_symbols.h>

#include <cwctype>
#include <map>

#include "hostsim/script_symbols.h"

namespace hostsim {

namespace {

// Owns one chain.
struct Chain {
    resbuf* head = nullptr;
    Chain() = default;
    explicit Chain(resbuf* chain) : head(chain) {}
    // The source is left without a chain, so the same nodes are not released twice.
    Chain(Chain&& other) noexcept : head(other.head) { other.head = nullptr; }
    Chain& operator=(Chain&& other) noexcept {
        // The old chain moves into the other object and is released with it; for a temporary that
        // is at the end of the statement.
        std::swap(head, other.head);
        return *this;
    }
    ~Chain() { odutRelRb(head); }
};

// Never destroyed: its chains would be released after the result-buffer registry at exit.
std::map<std::wstring, Chain>& table() {
    static auto* symbols = new std::map<std::wstring, Chain>();
    return *symbols;
}

winsim::CallLog& log() {
    static winsim::CallLog calls;
    return calls;
}

// Table access must go through this folding: "myVar" and "MYVAR" are then one entry.
std::wstring key(const std::wstring& name) {
    std::wstring folded = name;
    for (wchar_t& c : folded) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return folded;
}

// A copy of each node with the strings and byte chunks it owns; null on failure.
resbuf* copyChain(const resbuf* chain) {
    resbuf* head = nullptr;
    // Points to the link that takes the next node, first head and then the rbnext of the last
    // copy, so the order is kept without a special case for the first node.
    resbuf** tail = &head;
    for (const resbuf* node = chain; node; node = node->rbnext) {
        resbuf* copy = odutNewRb(node->restype);
        if (!copy) {
            // Nodes copied so far are already linked from head, so this releases the partial
            // chain.
            odutRelRb(head);
            return nullptr;
        }
        *tail = copy;
        tail = &copy->rbnext;
        if (node->restype == RTSTR) {
            if (node->resval.rstring &&
                odutNewString(node->resval.rstring, copy->resval.rstring) != RTNORM) {
                odutRelRb(head);
                return nullptr;
            }
        } else if (node->restype == RTBINARY) {
            const short length = node->resval.rbinary.clen;
            if (length > 0 && (odutNewBuffer(copy->resval.rbinary.buf, length) != RTNORM)) {
                odutRelRb(head);
                return nullptr;
            }
            for (short i = 0; i < length; ++i) {
                copy->resval.rbinary.buf[i] = node->resval.rbinary.buf[i];
            }
            copy->resval.rbinary.clen = length;
        } else {
            // Other types are copied as plain values; only strings and byte chunks get memory of
            // their own.
            copy->resval = node->resval;
        }
    }
    return head;
}

bool validName(const wchar_t* name) {
    return name && name[0] != L'\0';
}

void record(const char* function, const wchar_t* name, int status) {
    log().add(function, std::wstring(name ? name : L"(null)") + L" -> " + std::to_wstring(status));
}

}  // namespace

void setSymbol(const std::wstring& name, const resbuf* value) {
    if (!value) {
        table().erase(key(name));
        return;
    }
    // The caller keeps its own chain, as the table stores a copy.
    table()[key(name)] = Chain(copyChain(value));
}

void setSymbol(const std::wstring& name, double value) {
    resbuf node{};
    node.restype = RTREAL;
    node.resval.rreal = value;
    // The node on the stack can be passed because the value is copied before this returns.
    setSymbol(name, &node);
}

const resbuf* symbol(const std::wstring& name) {
    auto found = table().find(key(name));
    // The table still owns this chain. It must not be released by the caller, and it dies when the
    // symbol is set again or erased.
    return found == table().end() ? nullptr : found->second.head;
}

winsim::CallLog& symbolLog() {
    return log();
}

void resetSymbols() {
    table().clear();
    log().clear();
}

}  // namespace hostsim

int moedGetSym(const wchar_t* name, resbuf** value) {
    int status = RTERROR;
    if (hostsim::validName(name) && value) {
        const resbuf* held = hostsim::symbol(name);
        *value = held ? hostsim::copyChain(held) : nullptr;
        status = *value ? RTNORM : RTERROR;
    }
    hostsim::record("moedGetSym", name, status);
    return status;
}

int moedPutSym(const wchar_t* name, const resbuf* value) {
    int status = RTERROR;
    if (hostsim::validName(name)) {
        // Copied before the old entry is erased, so a failed copy leaves the old value in place.
        resbuf* copy = value ? hostsim::copyChain(value) : nullptr;
        if (!value || copy) {
            // A null value just removes the symbol, which counts as success even if it was not
            // set.
            hostsim::table().erase(hostsim::key(name));
            if (copy) {
                hostsim::table()[hostsim::key(name)] = hostsim::Chain(copy);
            }
            status = RTNORM;
        }
    }
    hostsim::record("moedPutSym", name, status);
    return status;
}
