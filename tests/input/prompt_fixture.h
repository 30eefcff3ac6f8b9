// The prompt tests' fixture and a compact view of what the command line showed.
#pragma once

#include <string>
#include <vector>

#include <host_test.h>
#include <hostsim/answer.h>
#include <hostsim/scripted_command_line.h>
#include <hostsim/system_variables.h>
#include <hostsim/transcript.h>

class PromptTest : public HostTest {
  protected:
    // A LISP expression drives the command, so every moedTerminalLsp ends its pending input
    // and leaves an "eat" in the transcript.
    static void runForLisp() { hostsim::setVariable(L"CMDACTIVE", short{1 | 32}); }

    // "ask <function> <prompt>" for each input shown, "print <text>", "eat" and "mode <on/off>".
    static std::vector<std::wstring> events() {
        using Kind = hostsim::TranscriptEntry::Kind;
        std::vector<std::wstring> out;
        for (const hostsim::TranscriptEntry& e : hostsim::transcript()) {
            switch (e.kind) {
                case Kind::prompt:
                    out.push_back(L"ask " + std::wstring(e.function.begin(), e.function.end()) +
                                  L" " + e.input.prompt);
                    break;
                case Kind::print:
                    out.push_back(L"print " + e.text);
                    break;
                case Kind::eatThroat:
                    out.push_back(L"eat");
                    break;
                case Kind::modeSwitch:
                    out.push_back(L"mode " + e.text);
                    break;
                default:
                    break;
            }
        }
        return out;
    }

    // How often the text was printed.
    static int prints(const std::wstring& text) {
        int n = 0;
        for (const std::wstring& e : events()) {
            n += e == L"print " + text;
        }
        return n;
    }

    // The host's entity name of the object.
    static hostsim::Name named(const OdDbObjectId& id) {
        const EntityName n = nameOf(id);
        return {n.name[0], n.name[1]};
    }

    // The inputs taken, with their controls and keyword lists.
    static const std::vector<hostsim::InputRecord>& inputs() { return hostsim::inputs(); }
};
