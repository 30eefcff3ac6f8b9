// GETVAR, SETVAR and VARS: the host's system variables, written through the library.
#include "system_variables.h"

#include <cmath>
#include <limits>

#include <host/command_line.h>
#include <host/system_variables.h>
#include <hostsim/system_variables.h>
#include <plinthos/forwarders.h>
#include <sdk/resbuf.h>

#include "../command_table.h"
#include "../text_case.h"
#include "arguments.h"

namespace console {

namespace {

// The text of a system variable's value, as the host prints it.
std::wstring valueText(const resbuf& value) {
    // resval is a union, so restype decides which member may be read; the three real-valued types
    // share rreal.
    switch (value.restype) {
        case RTSHORT:
            return std::to_wstring(value.resval.rint);
        case RTLONG:
            return std::to_wstring(value.resval.rlong);
        case RTREAL:
        case RTANG:
        case RTORINT:
            return realText(value.resval.rreal);
        case RTPOINT:
            return L"(" + realText(value.resval.rpoint[0]) + L", " +
                   realText(value.resval.rpoint[1]) + L")";
        case RT3DPOINT:
            return L"(" + realText(value.resval.rpoint[0]) + L", " +
                   realText(value.resval.rpoint[1]) + L", " + realText(value.resval.rpoint[2]) +
                   L")";
        case RTSTR:
            // A null string pointer is shown as empty quotes, because building a wstring from null
            // is undefined.
            return L"\"" + std::wstring(value.resval.rstring ? value.resval.rstring : L"") + L"\"";
        default:
            return L"(type " + std::to_wstring(value.restype) + L")";
    }
}

// Covers the same types as valueText. A type added to one belongs in the other too, and in
// parseValue if it can be typed.
std::wstring typeName(int type) {
    switch (type) {
        case RTSHORT:
            return L"integer (16-bit)";
        case RTLONG:
            return L"integer (32-bit)";
        case RTREAL:
        case RTORINT:
            return L"real";
        case RTANG:
            return L"angle";
        case RTPOINT:
            return L"2D point";
        case RT3DPOINT:
            return L"3D point";
        case RTSTR:
            return L"text";
        default:
            return L"type " + std::to_wstring(type);
    }
}

// A variable's current value, read through the host; the node owns its text.
class CurrentValue {
  public:
    // The node starts as RTNONE and the host fills in type and value. The result of the read is
    // kept, because value() is meaningful only when read() is true.
    explicit CurrentValue(const std::wstring& name) : m_value(odutNewRb(RTNONE)) {
        m_read = moedGetVar(name.c_str(), m_value) == RTNORM;
    }
    ~CurrentValue() { odutRelRb(m_value); }
    // A copy would release the same node a second time in its destructor.
    CurrentValue(const CurrentValue&) = delete;
    CurrentValue& operator=(const CurrentValue&) = delete;

    bool read() const { return m_read; }
    const resbuf& value() const { return *m_value; }

  private:
    resbuf* m_value;
    bool m_read = false;
};

// Splits "x,y[,z]" into finite reals; false on anything else.
bool parsePoint(const std::wstring& text, std::vector<double>& coordinates) {
    coordinates.clear();
    std::size_t start = 0;
    // Each round takes the piece up to the next comma. For "1,2," the third piece is empty and
    // parseReal refuses it, so a trailing comma fails.
    for (;;) {
        const std::size_t comma = text.find(L',', start);
        double value = 0.0;
        // Without a further comma, comma - start is a huge count, which substr limits to the end
        // of the text.
        if (!parseReal(text.substr(start, comma - start), value) || !std::isfinite(value)) {
            return false;
        }
        coordinates.push_back(value);
        if (comma == std::wstring::npos) {
            // A single number also succeeds, with one coordinate, so callers must check the count.
            return true;
        }
        start = comma + 1;
    }
}

// What kind of value a text is, to tell a wrong type from a text that is no value at all.
std::wstring kindOf(const std::wstring& text) {
    long long n = 0;
    double r = 0.0;
    std::vector<double> point;
    // The order matters: "3" would parse as a real as well, so integers are tried first. "3.5" is
    // then a real, "1,2" a point, and "abc" gives an empty kind.
    if (parseInt(text, n)) {
        return L"an integer";
    }
    if (parseReal(text, r)) {
        return L"a real";
    }
    if (parsePoint(text, point) && point.size() > 1) {
        return L"a point";
    }
    return {};
}

// Reads text as a value of the type; an empty result, else why it is refused.
std::wstring parseValue(int type, const std::wstring& text, resbuf& value) {
    // Set before the text is checked, so the caller must not use value when a reason is returned.
    value.restype = static_cast<short>(type);
    long long n = 0;
    double r = 0.0;
    std::vector<double> point;
    const std::wstring kind = kindOf(text);
    // For an integer variable, "abc" gives '"abc" is not an integer', while "2.5" gives "it takes
    // an integer, not a real".
    auto refuse = [&](const std::wstring& wanted) {
        return kind.empty() ? L"\"" + text + L"\" is not " + wanted
                            : L"it takes " + wanted + L", not " + kind;
    };
    switch (type) {
        case RTSHORT:
        case RTLONG: {
            if (!parseInt(text, n)) {
                return refuse(L"an integer");
            }
            const long long low = type == RTSHORT ? std::numeric_limits<short>::min()
                                                  : std::numeric_limits<std::int32_t>::min();
            const long long high = type == RTSHORT ? std::numeric_limits<short>::max()
                                                   : std::numeric_limits<std::int32_t>::max();
            // Checked before the narrowing casts: 40000 for a 16-bit variable is refused instead
            // of being stored as -25536.
            if (n < low || n > high) {
                return text + L" is out of range (" + std::to_wstring(low) + L" to " +
                       std::to_wstring(high) + L")";
            }
            if (type == RTSHORT) {
                value.resval.rint = static_cast<short>(n);
            } else {
                value.resval.rlong = static_cast<std::int32_t>(n);
            }
            return {};
        }
        case RTREAL:
        case RTANG:
        case RTORINT:
            if (!parseReal(text, r)) {
                return refuse(L"a real");
            }
            // parseReal lets infinities and NaN through, so they are stopped here.
            if (!std::isfinite(r)) {
                return L"it takes a finite real, not " + text;
            }
            value.resval.rreal = r;
            return {};
        case RTPOINT:
        case RT3DPOINT: {
            const std::size_t most = type == RTPOINT ? 2 : 3;
            // One number alone is parsed as a point with one coordinate, so the count is tested
            // too.
            if (!parsePoint(text, point) || point.size() < 2) {
                return kind.empty() || kind == L"a point"
                           ? L"\"" + text + L"\" is not a point (x,y" +
                                 (most == 3 ? L"[,z]" : L"") + L" with finite numbers)"
                           : L"it takes a point, not " + kind;
            }
            if (point.size() > most) {
                return L"it takes a 2D point (x,y)";
            }
            // All three coordinates are written, so "3,4" typed for a 3D point becomes (3, 4, 0).
            for (std::size_t i = 0; i < 3; ++i) {
                value.resval.rpoint[i] = i < point.size() ? point[i] : 0.0;
            }
            return {};
        }
        default:
            return L"values of its type cannot be typed";
    }
}

// Sets a variable from typed text and prints what was stored, or why nothing was.
void assign(Session& session, const std::wstring& typedName, const std::wstring& text) {
    const std::wstring name = upper(typedName);
    // The current value supplies the type the text is read as, so a variable that cannot be read
    // cannot be set here either.
    const CurrentValue current(name);
    if (!current.read()) {
        // Separates a variable the host knows but could not deliver from a name it does not know.
        session.fail(hostsim::variableExists(name) ? L"Cannot read " + name + L".\n"
                                                   : L"Unknown variable " + typedName + L".\n");
        return;
    }
    if (hostsim::isReadOnly(name)) {
        session.fail(L"Cannot set " + name + L": it is read-only.\n");
        return;
    }
    resbuf value{};
    std::wstring refusal;
    if (current.value().restype == RTSTR) {
        value.restype = RTSTR;
        // The text is only lent: value is a local resbuf that is not released with odutRelRb, and
        // text outlives the call below. Text variables take what was typed as it stands, with no
        // parsing.
        value.resval.rstring = const_cast<wchar_t*>(text.c_str());
    } else {
        refusal = parseValue(current.value().restype, text, value);
    }
    if (refusal.empty()) {
        // Reached only with a converted value. A refusal by the host joins the parsing errors, so
        // both are reported in the same form below.
        const int status = odedSetVarEx(name.c_str(), &value);
        if (status != RTNORM) {
            refusal = L"the host refused it (" + statusWord(status) + L")";
        }
    }
    if (!refusal.empty()) {
        session.fail(L"Cannot set " + name + L": " + refusal + L".\n");
        return;
    }
    // A second read, since current still holds the value from before the change.
    const CurrentValue stored(name);
    session.print(name + L" = " + (stored.read() ? valueText(stored.value()) : L"?") + L"\n");
}

void listVariables(Session& session) {
    std::wstring text;
    for (const std::wstring& name : hostsim::variableNames()) {
        const CurrentValue current(name);
        std::wstring line = L"  " + name;
        // Pads the name to a fixed column; resize also cuts, so a name of more than 16 characters
        // loses its end.
        line.resize(18, L' ');
        if (!current.read()) {
            // One unreadable variable gets a note and the listing goes on.
            text += line + L"(cannot be read)\n";
            continue;
        }
        std::wstring type = typeName(current.value().restype);
        type.resize(18, L' ');
        text += line + type + valueText(current.value()) +
                (hostsim::isReadOnly(name) ? L"  (read-only)" : L"") + L"\n";
    }
    session.print(text);
}

void getVariable(Session& session, const std::vector<std::wstring>& args) {
    if (args.size() != 1) {
        session.fail(L"Usage: GETVAR <name>\n");
        return;
    }
    const CurrentValue current(args[0]);
    if (current.read()) {
        session.print(args[0] + L" = " + valueText(current.value()) + L"\n");
    } else {
        session.fail(L"Unknown variable " + args[0] + L"\n");
    }
}

void setVariable(Session& session, const std::vector<std::wstring>& args) {
    // The question mark counts only when it stands alone; followed by a value it is taken as a
    // variable's name.
    if (args.size() == 1 && args[0] == L"?") {
        listVariables(session);
        return;
    }
    if (args.size() < 2) {
        session.fail(L"Usage: SETVAR <name> <value>, or SETVAR ? for the list\n");
        return;
    }
    // The words after the name are joined by single blanks, so a text value may consist of several
    // words without quotes.
    assign(session, args[0], join(args, 1));
}

const CommandRegistration kSystemVariableCommands{
    {L"GETVAR", L"GETVAR <name>", L"show a system variable", getVariable},
    {L"SETVAR", L"SETVAR <name> <value>", L"set a system variable through the library (? lists)",
     setVariable},
    {L"VARS", L"VARS", L"list the system variables with their types and values",
     [](Session& s, const auto&) { listVariables(s); }},
};

}  // namespace

// False means that the name is no readable variable, and nothing has been printed. True means the
// name was dealt with, even if the input was cancelled or the value refused.
bool promptForVariable(Session& session, const std::wstring& name) {
    const CurrentValue current(name);
    if (!current.read()) {
        return false;
    }
    const std::wstring canonical = upper(name);
    const std::wstring shown = valueText(current.value());
    // Tested before prompting, so nobody is asked for a value that assign would turn down.
    if (hostsim::isReadOnly(canonical)) {
        session.print(canonical + L" = " + shown + L" (read-only)\n");
        return true;
    }
    const std::wstring prompt = L"\nEnter new value for " + canonical + L" <" + shown + L">: ";
    wchar_t answer[2048] = {};
    const int status = moedGetString(1, prompt.c_str(), answer, 2048);
    if (status == RTCAN) {
        session.fail(L"");
    } else if (status != RTNORM) {
        session.fail(L"No value: " + statusWord(status) + L".\n");
    } else if (answer[0] != L'\0') {
        assign(session, canonical, answer);
    }
    return true;
}

}  // namespace console
