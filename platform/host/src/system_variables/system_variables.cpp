/*
 * Simulates the host's system variables: a case-insensitive table of typed values that tests set
 * up directly and the moed functions read and write under the host's rules. Lookups go through
 * find, which tries a small cache of recent names before the map. Values cross the boundary as
 * resbuf nodes, converted by fromNode, toNode and assign. The setters for tests bypass the access
 * flags, while moedSetVar and moedSetVarEx obey them and log each attempt, failed ones included.
 * Cached slots and handles hold raw pointers into the map, so adding, removing or resetting
 * variables must also advance variableGeneration.
 */
#include <host/system_variables.h>

#include <algorithm>
#include <cwctype>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "command_line/session.h"
#include "hostsim/system_variables.h"
#include "system_variables/variable_table.h"
#include "text/number_text.h"

namespace hostsim {

namespace {

using detail::Variable;

std::wstring upper(const std::wstring& name) {
    std::wstring result = name;
    for (auto& c : result) {
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return result;
}

bool isIntegerType(int type) {
    return type == RTSHORT || type == RTLONG;
}
bool isRealType(int type) {
    return type == RTREAL || type == RTANG || type == RTORINT;
}
bool isPointType(int type) {
    return type == RTPOINT || type == RT3DPOINT;
}
bool isNameType(int type) {
    return type == RTENAME || type == RTPICKS;
}

Variable shortValue(short v, bool readOnly = false) {
    Variable var;
    var.type = RTSHORT;
    var.integer = v;
    var.readOnly = readOnly;
    return var;
}
// The type comes after readOnly, so an angle needs realValue(0.0, false, RTANG); a nonzero type
// code passed second would silently turn into readOnly = true.
Variable realValue(double v, bool readOnly = false, short type = RTREAL) {
    Variable var;
    var.type = type;
    var.values[0] = v;
    var.readOnly = readOnly;
    return var;
}
Variable pointValue(short type, double x, double y, double z, bool readOnly = false) {
    Variable var;
    var.type = type;
    var.values[0] = x;
    var.values[1] = y;
    // A 2D point keeps its third coordinate at 0, a rule that fromNode and assign hold too, so
    // readers can copy all three values without checking the type.
    var.values[2] = type == RTPOINT ? 0.0 : z;
    var.readOnly = readOnly;
    return var;
}
Variable textValue(const std::wstring& v, bool readOnly = false) {
    Variable var;
    var.type = RTSTR;
    var.text = v;
    var.readOnly = readOnly;
    return var;
}

// Names are kept upper-case and looked up in any case, without making a string.
wchar_t folded(wchar_t c) {
    // ASCII letters are folded by plain arithmetic, which spares the library call for ordinary
    // variable names; other characters go through towupper.
    if (c < 0x80) {
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}
// The transparent hash and comparison let the map be searched with a wstring_view without building
// a key. Both must fold characters the same way: if "osmode" and "OSMODE" compared equal but
// hashed apart, lookups would miss.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::wstring_view name) const {
        std::size_t hash = 14695981039346656037ULL;  // FNV-1a
        for (const wchar_t c : name) {
            hash = (hash ^ static_cast<std::size_t>(folded(c))) * 1099511628211ULL;
        }
        return hash;
    }
};
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](wchar_t x, wchar_t y) { return folded(x) == folded(y); });
    }
};
using VariableMap = std::unordered_map<std::wstring, Variable, NameHash, NameEqual>;

// The host's usual values for a new metric drawing in a fresh session.
VariableMap defaults() {
    constexpr double kEmpty = 1e20;  // extents of an empty drawing: min above max
    // Some values belong together: VIEWCTR (210, 148.5) is the centre of the 420 by 297 limits,
    // and VIEWSIZE 297 is their height. Change them as a group.
    return {
        {L"ANGBASE", realValue(0.0, false, RTANG)},
        {L"ANGDIR", shortValue(0)},
        {L"AUNITS", shortValue(0)},
        {L"AUPREC", shortValue(0)},
        {L"BLOCKEDITOR", shortValue(0, true)},
        {L"CANNOSCALE", textValue(L"1:1")},
        {L"CLAYER", textValue(L"0")},
        {L"CMDACTIVE", shortValue(1, true)},
        {L"CVPORT", shortValue(2)},
        {L"DIMZIN", shortValue(8)},
        {L"DWGNAME", textValue(L"Drawing1.dwg", true)},
        {L"DWGPREFIX", textValue(L"C:\\Drawings\\", true)},
        {L"ERRNO", shortValue(0)},
        {L"EXTMAX", pointValue(RT3DPOINT, -kEmpty, -kEmpty, -kEmpty, true)},
        {L"EXTMIN", pointValue(RT3DPOINT, kEmpty, kEmpty, kEmpty, true)},
        {L"FILEDIA", shortValue(1)},
        {L"HIDEXREFSCALES", shortValue(1)},
        {L"LASTANGLE", realValue(0.0, true)},
        {L"LASTPOINT", pointValue(RT3DPOINT, 0.0, 0.0, 0.0)},
        {L"LIMCHECK", shortValue(0)},
        {L"LIMMAX", pointValue(RTPOINT, 420.0, 297.0, 0.0)},
        {L"LIMMIN", pointValue(RTPOINT, 0.0, 0.0, 0.0)},
        {L"LUNITS", shortValue(2)},
        {L"LUPREC", shortValue(4)},
        {L"OSMODE", shortValue(35)},
        {L"PICKADD", shortValue(1)},
        {L"PICKFIRST", shortValue(1)},
        {L"PLIMMAX", pointValue(RTPOINT, 420.0, 297.0, 0.0)},
        {L"PLIMMIN", pointValue(RTPOINT, 0.0, 0.0, 0.0)},
        {L"SCREENSIZE", pointValue(RTPOINT, 1200.0, 800.0, 0.0, true)},
        {L"TARGET", pointValue(RT3DPOINT, 0.0, 0.0, 0.0, true)},
        {L"TILEMODE", shortValue(1)},
        {L"UCSORG", pointValue(RT3DPOINT, 0.0, 0.0, 0.0, true)},
        {L"UCSXDIR", pointValue(RT3DPOINT, 1.0, 0.0, 0.0, true)},
        {L"UCSYDIR", pointValue(RT3DPOINT, 0.0, 1.0, 0.0, true)},
        {L"VIEWCTR", pointValue(RT3DPOINT, 210.0, 148.5, 0.0, true)},
        {L"VIEWDIR", pointValue(RT3DPOINT, 0.0, 0.0, 1.0, true)},
        {L"VIEWSIZE", realValue(297.0, true)},
        {L"VIEWTWIST", realValue(0.0, true)},
    };
}

// The last names found, by their length, ends and middle: most lookups ask for the same few
// names, and a slot costs one comparison where the map hashes the name and walks its bucket.
// A name in another case takes a slot of its own.
struct RecentLookups {
    // Both pointers refer to a map node. Growing the map leaves nodes in place, so a slot survives
    // insertions but not the removal of its variable.
    struct Slot {
        const std::wstring* name = nullptr;
        Variable* variable = nullptr;
    };
    // Tied to the shift in slotFor: 64 - 60 leaves 4 bits, which gives indexes 0 to 15. Changing
    // one means changing the other.
    static constexpr std::size_t kSlots = 16;
    Slot slots[kSlots];

    // The name must not be empty, since its first and last characters are read; find rejects empty
    // names beforehand. Different names may share a slot, which is harmless because find compares
    // the whole name before trusting it.
    Slot& slotFor(std::wstring_view name) {
        // Going through char32_t keeps a negative wchar_t from being sign-extended over the upper
        // bits of the key.
        const auto code = [](wchar_t c) { return std::uint64_t{static_cast<char32_t>(c)}; };
        const std::uint64_t key = name.size() | code(name.front()) << 16 |
                                  code(name[name.size() / 2]) << 32 | code(name.back()) << 48;
        return slots[(key * 0x9E3779B97F4A7C15ULL) >> 60];  // Fibonacci hashing, 16 slots
    }
};

struct VariableTable {
    VariableMap variables = defaults();
    RecentLookups recent;  // emptied whenever a variable is removed
};

// Makes each VariableHandle look its name up again on its next read. Overwriting a value in place
// does not need this, because the variable stays where it is.
void changed() {
    detail::variableGeneration.fetch_add(1, std::memory_order_relaxed);
}

VariableTable& table() {
    static VariableTable t;
    return t;
}

winsim::CallLog& log() {
    static winsim::CallLog calls;
    return calls;
}

// Returns a pointer into the table, or null for an empty or unknown name. The pointer is good
// until the variable is removed or the table is reset.
Variable* find(std::wstring_view name) {
    VariableTable& t = table();
    if (name.empty()) {
        return nullptr;
    }
    RecentLookups::Slot& slot = t.recent.slotFor(name);
    // The exact comparison is tried first, so a name already in the stored upper case matches
    // without folding. An unused slot has a null name and falls through to the map.
    if (slot.name && (*slot.name == name || NameEqual{}(*slot.name, name))) {
        return slot.variable;
    }
    auto it = t.variables.find(name);
    if (it == t.variables.end()) {
        return nullptr;
    }
    // Replaces whatever the slot held before. Only hits are remembered, so a name that is missing
    // now is searched again next time and is found once it has been added.
    slot = {&it->first, &it->second};
    return &it->second;
}

// Builds a fresh variable with clear access flags; setVariable restores the flags of an existing
// one. A null string becomes empty text here, whereas assign refuses it. A type without a branch
// keeps its code and default values.
Variable fromNode(const resbuf& value) {
    Variable var;
    var.type = value.restype;
    if (isIntegerType(value.restype)) {
        var.integer = value.restype == RTSHORT ? value.resval.rint : value.resval.rlong;
    } else if (isRealType(value.restype)) {
        var.values[0] = value.resval.rreal;
    } else if (isPointType(value.restype)) {
        for (int i = 0; i < 3; ++i) {
            var.values[i] = value.resval.rpoint[i];
        }
        if (value.restype == RTPOINT) {
            var.values[2] = 0.0;
        }
    } else if (isNameType(value.restype)) {
        var.name[0] = value.resval.rlname[0];
        var.name[1] = value.resval.rlname[1];
    } else if (value.restype == RTSTR) {
        var.text = value.resval.rstring ? value.resval.rstring : L"";
    }
    return var;
}

// With copyText the node gets its own string from odutNewString. Without it the node borrows
// var.text, so it must not be freed, and it goes stale when the variable is changed or removed.
void toNode(const Variable& var, resbuf& out, bool copyText) {
    out.restype = var.type;
    // Clears the previous value first, so a type with no branch below yields zeros instead of
    // leftovers.
    out.resval = ads_u_val{};
    if (var.type == RTSHORT) {
        out.resval.rint = static_cast<short>(var.integer);
    } else if (var.type == RTLONG) {
        out.resval.rlong = var.integer;
    } else if (isRealType(var.type)) {
        out.resval.rreal = var.values[0];
    } else if (isNameType(var.type)) {
        out.resval.rlname[0] = var.name[0];
        out.resval.rlname[1] = var.name[1];
    } else if (isPointType(var.type)) {
        for (int i = 0; i < 3; ++i) {
            out.resval.rpoint[i] = var.values[i];
        }
    } else if (var.type == RTSTR) {
        if (copyText) {
            odutNewString(var.text.c_str(), out.resval.rstring);
        } else {
            out.resval.rstring = const_cast<wchar_t*>(var.text.c_str());
        }
    }
}

std::wstring valueText(const resbuf& value) {
    using text::number;
    switch (value.restype) {
        case RTSHORT:
            return std::to_wstring(value.resval.rint) + L" (RTSHORT)";
        case RTLONG:
            return std::to_wstring(value.resval.rlong) + L" (RTLONG)";
        case RTREAL:
        case RTANG:
        case RTORINT:
            // Three types share this branch, so the text carries the numeric type code to tell
            // them apart.
            return number(value.resval.rreal) + L" (" + std::to_wstring(value.restype) + L")";
        case RTPOINT:
            return L"(" + number(value.resval.rpoint[0]) + L"," + number(value.resval.rpoint[1]) +
                   L") (RTPOINT)";
        case RT3DPOINT:
            return L"(" + number(value.resval.rpoint[0]) + L"," + number(value.resval.rpoint[1]) +
                   L"," + number(value.resval.rpoint[2]) + L") (RT3DPOINT)";
        case RTSTR:
            return L"\"" + std::wstring(value.resval.rstring ? value.resval.rstring : L"") +
                   L"\" (RTSTR)";
        case RTENAME:
        case RTPICKS:
            return L"{" + std::to_wstring(value.resval.rlname[0]) + L"," +
                   std::to_wstring(value.resval.rlname[1]) + L"} (" +
                   std::to_wstring(value.restype) + L")";
        default:
            return L"type " + std::to_wstring(value.restype);
    }
}

// Converts value into the variable's own type; false when the kinds differ or an integer
// does not fit.
bool assign(Variable& var, const resbuf& value) {
    if (isIntegerType(var.type) && isIntegerType(value.restype)) {
        std::int32_t v = value.restype == RTSHORT ? value.resval.rint : value.resval.rlong;
        if (var.type == RTSHORT &&
            (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())) {
            return false;
        }
        var.integer = v;
        return true;
    }
    if (isRealType(var.type) && isRealType(value.restype)) {
        var.values[0] = value.resval.rreal;
        return true;
    }
    if (isPointType(var.type) && isPointType(value.restype)) {
        var.values[0] = value.resval.rpoint[0];
        var.values[1] = value.resval.rpoint[1];
        // The third coordinate survives only between two 3D points. A 2D value sets it to 0 in a
        // 3D variable, and a 2D variable drops it.
        var.values[2] =
            (var.type == RT3DPOINT && value.restype == RT3DPOINT) ? value.resval.rpoint[2] : 0.0;
        return true;
    }
    // Unlike numbers and points, names need the very same type: an RTPICKS value is refused by an
    // RTENAME variable.
    if (isNameType(var.type) && value.restype == var.type) {
        var.name[0] = value.resval.rlname[0];
        var.name[1] = value.resval.rlname[1];
        return true;
    }
    if (var.type == RTSTR && value.restype == RTSTR && value.resval.rstring) {
        var.text = value.resval.rstring;
        return true;
    }
    return false;
}

// An assignment as given, for its texts: the name and a text value are kept beside it.
struct AssignmentCall {
    bool nameGiven;
    bool given;
    short type;
    ads_u_val value;  // without its text
    int status;
};

// Rebuilds the assignment from its recorded parts, for example "OSMODE=35 (RTSHORT)". A null name
// or value shows as (null), which the flags in the call keep distinct from an empty name or text.
std::wstring assignmentText(const winsim::RawArgs& args) {
    const auto call = args.value<AssignmentCall>();
    std::wstring text = call.nameGiven ? std::wstring(args.texts[0]) : L"(null)";
    if (!call.given) {
        return text + L"=(null)";
    }
    const std::wstring shown(args.texts[1]);
    resbuf value{};
    value.restype = call.type;
    value.resval = call.value;
    if (value.restype == RTSTR) {
        // The recorded value has no string pointer, so it is pointed at the local copy, which must
        // outlive the valueText call below.
        value.resval.rstring = const_cast<wchar_t*>(shown.c_str());
    }
    return text + L"=" + valueText(value);
}

std::wstring assignmentLogText(const winsim::RawArgs& args) {
    return assignmentText(args) + L" -> " + std::to_wstring(args.value<AssignmentCall>().status);
}

// Shared body of moedSetVar and moedSetVarEx; function is the name used in the records. The status
// stays RTERROR for a null argument, an unknown name, a read-only or unwritable variable, or a
// value that assign refuses.
int writeVariable(const char* function, const wchar_t* name, const resbuf* value) {
    int status = RTERROR;
    if (name && value) {
        Variable* var = find(name);
        if (var && !var->readOnly && !var->unwritable && assign(*var, *value)) {
            status = RTNORM;
        }
    }
    AssignmentCall call{name != nullptr, value != nullptr, 0, {}, status};
    std::wstring_view text;
    if (value) {
        call.type = value->restype;
        call.value = value->resval;
        if (value->restype == RTSTR) {
            // The caller's string may be gone when the record is turned into text, so the pointer
            // is dropped and the characters are passed separately.
            call.value.rstring = nullptr;
            text = value->resval.rstring ? value->resval.rstring : L"";
        }
    }
    const std::wstring_view given = name ? name : L"";
    log().addRaw(function, call, assignmentLogText, given, text);
    detail::recordVariableWrite(function, call, assignmentText, status, given, text);
    return status;
}

}  // namespace

// Creates the variable or replaces its value, even when it is read-only or unwritable. Apart from
// the real case below, it also takes the type of the new value: a short written to CLAYER makes it
// an RTSHORT variable.
void setVariable(const std::wstring& name, const resbuf& value) {
    Variable* existing = find(name);
    Variable var = fromNode(value);
    if (existing) {
        // A real keeps its kind: ANGBASE stays an angle when a test sets it from a double.
        if (isRealType(existing->type) && var.type == RTREAL) {
            var.type = existing->type;
        }
        // The access flags belong to the variable and not to the value, so they carry over;
        // otherwise setting a read-only variable would make it writable.
        var.readOnly = existing->readOnly;
        var.unreadable = existing->unreadable;
        var.unwritable = existing->unwritable;
    }
    const auto [it, added] = table().variables.try_emplace(upper(name));
    it->second = var;
    // An existing entry is overwritten in its node, so pointers to it stay good. A new entry must
    // be announced, because a handle may have remembered the name as missing.
    if (added) {
        changed();
    }
}

void setVariable(const std::wstring& name, short value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    setVariable(name, rb);
}

void setVariable(const std::wstring& name, double value) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    setVariable(name, rb);
}

void setVariable(const std::wstring& name, const std::wstring& value) {
    resbuf rb{};
    rb.restype = RTSTR;
    // The cast only satisfies the node's non-const pointer; fromNode copies the characters before
    // this function returns.
    rb.resval.rstring = const_cast<wchar_t*>(value.c_str());
    setVariable(name, rb);
}

// Stores an RT3DPOINT even over a 2D variable, so LIMMAX set this way changes type. Use
// setVariable2d to keep it an RTPOINT.
void setVariable(const std::wstring& name, double x, double y, double z) {
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = z;
    setVariable(name, rb);
}

void setVariable2d(const std::wstring& name, double x, double y) {
    resbuf rb{};
    rb.restype = RTPOINT;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    setVariable(name, rb);
}

// Any text in the node is borrowed from the table. This ignores the unreadable flag, which only
// moedGetVar obeys.
bool variable(std::wstring_view name, resbuf& value) {
    const Variable* var = find(name);
    if (!var) {
        return false;
    }
    toNode(*var, value, false);
    return true;
}

// Returns 0 for a missing variable or one of another type, so a result of 0 does not prove that
// the variable exists.
short shortVariable(std::wstring_view name) {
    const Variable* var = find(name);
    return var && isIntegerType(var->type) ? static_cast<short>(var->integer) : 0;
}

double realVariable(std::wstring_view name) {
    const Variable* var = find(name);
    return var && isRealType(var->type) ? var->values[0] : 0.0;
}

std::wstring textVariable(std::wstring_view name) {
    const Variable* var = find(name);
    return var && var->type == RTSTR ? var->text : std::wstring();
}

bool variableExists(std::wstring_view name) {
    return find(name) != nullptr;
}

// The names come in the map's unspecified order; sort them before comparing with a fixed list.
std::vector<std::wstring> variableNames() {
    std::vector<std::wstring> names;
    for (const auto& [name, var] : table().variables) {
        names.push_back(name);
    }
    return names;
}

bool isReadOnly(std::wstring_view name) {
    const Variable* var = find(name);
    return var && var->readOnly;
}

void removeVariable(const std::wstring& name) {
    table().variables.erase(upper(name));
    // One variable can sit in several slots under different spellings, so all slots are emptied
    // rather than the one for this name.
    table().recent = RecentLookups{};
    changed();
}

void makeUnreadable(const std::wstring& name, bool unreadable) {
    if (Variable* var = find(name)) {
        var->unreadable = unreadable;
    }
}

// Makes moedSetVar and moedSetVarEx fail without the variable reporting itself as read-only
// through isReadOnly. An unknown name is ignored.
void makeUnwritable(const std::wstring& name, bool unwritable) {
    if (Variable* var = find(name)) {
        var->unwritable = unwritable;
    }
}

void setReadOnly(const std::wstring& name, bool readOnly) {
    if (Variable* var = find(name)) {
        var->readOnly = readOnly;
    }
}

winsim::CallLog& systemVariableLog() {
    return log();
}

void resetSystemVariables() {
    // The new table brings empty recent slots with it, so none is left pointing at the old
    // variables.
    table() = VariableTable{};
    changed();
    log().clear();
}

namespace detail {

// Starts at 1 while a handle starts at 0, which forces a lookup on the handle's first read.
std::atomic<std::uint64_t> variableGeneration{1};

Variable* findVariable(std::wstring_view name) {
    return find(name);
}

void VariableHandle::findAgain() const {
    // The counter is read before the lookup, so a change in between leaves an older number in the
    // handle and causes another search. A missing name is kept as null until the counter moves
    // again.
    const std::uint64_t current = variableGeneration.load(std::memory_order_relaxed);
    m_place.store(findVariable(m_name), std::memory_order_relaxed);
    m_generation.store(current, std::memory_order_relaxed);
}

}  // namespace detail

}  // namespace hostsim

int moedGetVar(const wchar_t* name, resbuf* value) {
    using namespace hostsim;
    int status = RTERROR;
    if (name && value) {
        const Variable* var = find(name);
        if (var && !var->unreadable) {
            // The node is written only on success and receives its own copy of a text value; on
            // failure it is left untouched.
            toNode(*var, *value, true);
            status = RTNORM;
        }
    }
    struct GetCall {
        bool nameGiven;
        int status;
    };
    log().addRaw(
        "moedGetVar", GetCall{name != nullptr, status},
        [](const winsim::RawArgs& args) {
            const auto call = args.value<GetCall>();
            return (call.nameGiven ? std::wstring(args.texts[0]) : L"(null)") + L" -> " +
                   std::to_wstring(call.status);
        },
        name ? name : L"");
    return status;
}

int moedSetVar(const wchar_t* name, const resbuf* value) {
    return hostsim::writeVariable("moedSetVar", name, value);
}

int moedSetVarEx(const wchar_t* name, const resbuf* value) {
    return hostsim::writeVariable("moedSetVarEx", name, value);
}
