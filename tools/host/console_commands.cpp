// The console host's built-in commands. Each reaches the library through its exported
// functions, as a host command would.
#include <cwchar>
#include <string>

#include <host/command_line.h>
#include <host/system_variables.h>
#include <plinthos/calculator.h>
#include <plinthos/forwarders.h>
#include <plinthos/system_variables.h>
#include <sdk/resbuf.h>
#include <win/module.h>
#include <win/resource.h>

#include "builtin_drawing.h"
#include "console.h"

namespace console {

namespace {

// Puts words that were split at blanks back together, from index `from` on. A run of blanks in the
// typed line comes back as one space, and a `from` at or past the end gives an empty text.
std::wstring join(const std::vector<std::wstring>& args, std::size_t from = 0) {
    std::wstring text;
    for (std::size_t i = from; i < args.size(); ++i) {
        // The test is against `from`, not 0, so no blank leads the result: {"X", "a", "b"} from 1
        // gives "a b".
        text += (i > from ? L" " : L"") + args[i];
    }
    return text;
}

// True only when the whole text is a decimal number: for "12x" the scan stops at the x, which is
// not the terminator, so the result is false. `value` is written even then, so callers must look
// at the result first.
bool parseInt(const std::wstring& text, long& value) {
    wchar_t* end = nullptr;
    value = std::wcstol(text.c_str(), &end, 10);
    // An empty text needs its own test, because there the scan ends on the terminator just as it
    // does after a good number.
    return !text.empty() && end && *end == L'\0';
}

// Works like parseInt, but takes fractions and exponents as well: "1e3" gives 1000, while "1e3x"
// is refused.
bool parseReal(const std::wstring& text, double& value) {
    wchar_t* end = nullptr;
    value = std::wcstod(text.c_str(), &end);
    return !text.empty() && end && *end == L'\0';
}

// The text of a system variable's value, as the host prints it.
std::wstring valueText(const resbuf& value) {
    // `resval` is a union, so restype decides which member may be read. Reals print with the six
    // decimals of std::to_wstring: 2.5 becomes 2.500000.
    switch (value.restype) {
        case RTSHORT:
            return std::to_wstring(value.resval.rint);
        case RTLONG:
            return std::to_wstring(value.resval.rlong);
        case RTREAL:
        case RTANG:
        case RTORINT:
            return std::to_wstring(value.resval.rreal);
        case RTPOINT:
            return L"(" + std::to_wstring(value.resval.rpoint[0]) + L", " +
                   std::to_wstring(value.resval.rpoint[1]) + L")";
        case RT3DPOINT:
            return L"(" + std::to_wstring(value.resval.rpoint[0]) + L", " +
                   std::to_wstring(value.resval.rpoint[1]) + L", " +
                   std::to_wstring(value.resval.rpoint[2]) + L")";
        case RTSTR:
            // A null string is shown as "", since a std::wstring must not be built from a null
            // pointer.
            return L"\"" + std::wstring(value.resval.rstring ? value.resval.rstring : L"") + L"\"";
        // A type without a case still shows its code, so the user can tell such a value from an
        // unknown variable.
        default:
            return L"(type " + std::to_wstring(value.restype) + L")";
    }
}

void help(Session& session, const std::vector<std::wstring>&) {
    std::wstring text = L"Commands:\n";
    for (const auto& [name, info] : session.commands()) {
        // Pads the usage to 24 columns: "LIST" gets 20 blanks. A usage of 24 characters or more
        // gets one blank; comparing before subtracting keeps the unsigned difference from wrapping
        // round.
        text += L"  " + info.usage +
                std::wstring(info.usage.size() < 24 ? 24 - info.usage.size() : 1, L' ') +
                info.summary + L"\n";
    }
    // Session::run handles QUIT before any command lookup, so the line is added by hand, spaced to
    // the same 24 columns.
    text += L"  QUIT                    leave the host\n";
    session.print(text);
}

// A text of the library's resource library beside it, by id.
void showText(Session& session, const std::vector<std::wstring>& args, bool keywords) {
    long id = 0;
    if (args.size() != 1 || !parseInt(args[0], id)) {
        session.print(keywords ? L"Usage: KEYWORDS <id>\n" : L"Usage: TEXT <id>\n");
        return;
    }
    HMODULE module = nullptr;
    if (keywords) {
        // A bare name leaves finding the file to the loader, unlike the full path built for TEXT.
        module = LoadLibraryW(L"morlkwlres");
    } else {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(GetModuleHandleW(L"plinthos.dll"), path, MAX_PATH);
        // Cutting at the last backslash turns the path of plinthos.dll into its folder, where
        // plinthosres.dll is looked for.
        if (wchar_t* slash = std::wcsrchr(path, L'\\')) {
            *slash = L'\0';
        }
        module = LoadLibraryW((std::wstring(path) + L"\\plinthosres.dll").c_str());
    }
    wchar_t text[1000] = {};
    // A module that did not load counts as a text of length 0, so it ends in the same "No text"
    // message as an unknown id.
    const int n = module ? LoadStringW(module, static_cast<UINT>(id), text, 1000) : 0;
    // The text has been copied into the local buffer by now, so the module can go before the text
    // is printed.
    if (module) {
        FreeLibrary(module);
    }
    session.print(n > 0 ? std::wstring(text) + L"\n" : L"No text " + std::to_wstring(id) + L"\n");
}

void getVariable(Session& session, const std::vector<std::wstring>& args) {
    if (args.size() != 1) {
        session.print(L"Usage: GETVAR <name>\n");
        return;
    }
    // A node of the SDK's, so that releasing it releases a string value too.
    resbuf* value = odutNewRb(RTNONE);
    if (moedGetVar(args[0].c_str(), value) == RTNORM) {
        session.print(args[0] + L" = " + valueText(*value) + L"\n");
    } else {
        session.print(L"Unknown variable " + args[0] + L"\n");
    }
    // Reached on success and failure alike. valueText has already copied what it needs, so nothing
    // still points into the node.
    odutRelRb(value);
}

// Only the variable's type is read from the current value.
int currentType(const std::wstring& name) {
    resbuf* current = odutNewRb(RTNONE);
    // RTNONE doubles as the answer for a variable that cannot be read. The type is taken out here
    // because the node is gone after the release.
    const int type = moedGetVar(name.c_str(), current) == RTNORM ? current->restype : RTNONE;
    odutRelRb(current);
    return type;
}

void setVariable(Session& session, const std::vector<std::wstring>& args) {
    // Too few words and an unknown name both end as RTNONE and show the usage. Otherwise the type
    // of the current value decides how the typed text is parsed.
    const int type = args.size() < 2 ? RTNONE : currentType(args[0]);
    if (type == RTNONE) {
        session.print(L"Usage: SETVAR <name> <value>\n");
        return;
    }
    // This node lives on the stack and may only borrow its string, so it must not be given to
    // odutRelRb as the nodes above are.
    resbuf value{};
    value.restype = static_cast<short>(type);
    // Everything after the name is the value, so a string may contain blanks: SETVAR X a b sets "a
    // b".
    const std::wstring text = join(args, 1);
    bool ok = true;
    long n = 0;
    double r = 0.0;
    switch (type) {
        case RTSHORT:
            ok = parseInt(text, n);
            value.resval.rint = static_cast<short>(n);
            break;
        case RTLONG:
            ok = parseInt(text, n);
            value.resval.rlong = static_cast<std::int32_t>(n);
            break;
        case RTREAL:
        case RTANG:
            ok = parseReal(text, r);
            value.resval.rreal = r;
            break;
        case RTSTR:
            // Points into `text`, which therefore has to stay alive and unchanged until
            // odedSetVarEx has returned.
            value.resval.rstring = const_cast<wchar_t*>(text.c_str());
            break;
        // Points and RTORINT values can be shown by GETVAR but are refused here.
        default:
            ok = false;
    }
    // A value that did not parse never reaches the library; RTERROR stands in, so both kinds of
    // failure share one message.
    const int status = ok ? odedSetVarEx(args[0].c_str(), &value) : RTERROR;
    session.print(status == RTNORM ? args[0] + L" = " + text + L"\n"
                                   : L"Cannot set " + args[0] + L"\n");
}

// Asks for an integer through the library's forwarder; the answer is read from the terminal.
void askInteger(Session& session, const std::vector<std::wstring>& args) {
    long low = 0;
    long high = 0;
    if (args.size() != 2 || !parseInt(args[0], low) || !parseInt(args[1], high)) {
        session.print(L"Usage: INT <low> <high>\n");
        return;
    }
    const std::wstring prompt = L"\nEnter an integer from " + args[0] + L" to " + args[1] + L": ";
    int value = 0;
    // `value` is shown only on RTNORM; any other outcome prints the status number instead.
    const int status =
        odedGetIntInRange(prompt.c_str(), static_cast<int>(low), static_cast<int>(high), &value);
    session.print(status == RTNORM ? L"Got " + std::to_wstring(value) + L"\n"
                                   : L"Status " + std::to_wstring(status) + L"\n");
}

// Evaluates each line as the calculator formats it, until an empty line; with arguments, just
// that expression.
void calculate(Session& session, const std::vector<std::wstring>& args) {
    // Shared by the one-shot and the line-by-line form. The engine's text is printed as it comes,
    // with no line end added.
    auto evaluate = [&](const std::wstring& expression) {
        CString text;
        CMoCalcEngine::instance().execute(CString(expression.c_str()), text);
        session.print(std::wstring(text.GetString()));
    };
    // The expression was split into words on its way here, so it is joined again: CAL 1 + 2
    // evaluates "1 + 2" and returns without prompting.
    if (!args.empty()) {
        evaluate(join(args));
        return;
    }
    for (;;) {
        wchar_t line[1024] = {};
        // Any status but RTNORM ends the loop just as an empty line does. The buffer is cleared on
        // each round, so no earlier expression can linger in it.
        if (moedGetString(1, L"\n>> Expression: ", line, 1024) != RTNORM || line[0] == L'\0') {
            return;
        }
        evaluate(line);
    }
}

// An on/off option of the current profile, kept in the registry between runs.
void option(Session& session, const std::vector<std::wstring>& args) {
    long value = 0;
    // The value is parsed only when there are two words; with the name alone the option is just
    // read.
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !parseInt(args[1], value))) {
        session.print(L"Usage: OPTION <name> [0|1]\n");
        return;
    }
    if (args.size() == 2) {
        wyutads::SetValueFromReg(args[0].c_str(), static_cast<unsigned long>(value));
    }
    unsigned long current = 0;
    // Reading back after the write shows what the profile now holds rather than what was typed.
    // `current` starts at 0 so that it is defined even if the call writes nothing.
    wyutads::GetValueFromReg(args[0].c_str(), current);
    session.print(args[0] + L" = " + std::to_wstring(current) + L"\n");
}

void listDrawing(Session& session, const std::vector<std::wstring>&) {
    // The session's drawing pointer is null until Session::start has built the drawing, hence the
    // test before it is dereferenced.
    session.print(session.drawing() ? listModelSpace(*session.drawing()) : L"No drawing.\n");
}

}  // namespace

// The keys are in upper case because Session::runLine converts the typed name to upper case before
// looking it up; a key with small letters would not be found.
void addBuiltinCommands(Session& session) {
    session.addCommand(L"HELP", {L"HELP", L"list the commands", help});
    // A Command takes only the session and the words, so the lambdas for TEXT and KEYWORDS supply
    // the flag that tells showText which library to open.
    session.addCommand(L"TEXT", {L"TEXT <id>", L"show a text of the resource library",
                                 [](Session& s, const auto& a) { showText(s, a, false); }});
    session.addCommand(L"KEYWORDS", {L"KEYWORDS <id>", L"show a keyword list",
                                     [](Session& s, const auto& a) { showText(s, a, true); }});
    session.addCommand(L"INT", {L"INT <low> <high>", L"ask for an integer in a range", askInteger});
    session.addCommand(
        L"CAL",
        {L"CAL [expression]", L"evaluate expressions (one per line, empty line ends)", calculate});
    session.addCommand(L"OPTION", {L"OPTION <name> [0|1]",
                                   L"read or set an on/off option of the profile", option});
    session.addCommand(L"LIST", {L"LIST", L"list the entities of the drawing", listDrawing});
    session.addCommand(L"GETVAR", {L"GETVAR <name>", L"show a system variable", getVariable});
    session.addCommand(L"SETVAR", {L"SETVAR <name> <value>",
                                   L"set a system variable through the library", setVariable});
}

}  // namespace console
