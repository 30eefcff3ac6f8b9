/*
 * Turns transcript entries into text in two forms. transcriptText gives one line per entry with
 * its function and details, built by render and its helpers, while screenText joins the raw texts
 * of the kinds that a user would see. Both read through transcript(), which first turns pending
 * variable writes into entries, so neither misses a write.
 */
#include "hostsim/transcript.h"
#include "winsim/text_encoding.h"

#include "command_line/session.h"
#include "text/number_text.h"

namespace hostsim {

namespace {

std::wstring quoted(const std::wstring& text) {
    std::wstring result = L"\"";
    for (wchar_t c : text) {
        // Line feeds are escaped so that a quoted text cannot break its line in two. The backslash
        // is escaped as well, which keeps a real line feed apart from a typed backslash followed
        // by n.
        switch (c) {
            case L'\n':
                result += L"\\n";
                break;
            case L'\t':
                result += L"\\t";
                break;
            case L'"':
                result += L"\\\"";
                break;
            case L'\\':
                result += L"\\\\";
                break;
            default:
                result += c;
        }
    }
    return result + L"\"";
}

std::wstring wide(const std::string& ascii) {
    // Each char is widened by itself, which is right for ASCII such as the function names but not
    // for multi-byte text.
    return std::wstring(ascii.begin(), ascii.end());
}

std::wstring nameText(const Name& name) {
    return L"(" + std::to_wstring(name[0]) + L"," + std::to_wstring(name[1]) + L")";
}

std::wstring promptLine(const TranscriptEntry& entry) {
    std::wstring line = L"prompt " + wide(entry.function) + L" " + quoted(entry.text);
    const InputRecord& input = entry.input;
    // Controls and keywords appear only when moedInitGet supplied settings; those an input brought
    // itself do not show on their own.
    if (input.initGet) {
        line += L" controls=" + std::to_wstring(input.controls);
        if (!input.keywords.empty()) {
            line += L" keywords=" + quoted(input.keywords);
        }
    }
    return line;
}

std::wstring answerLine(const TranscriptEntry& entry) {
    const InputRecord& input = entry.input;
    std::wstring line = L"answer " + wide(entry.function) + L" " + std::to_wstring(input.status);
    // An empty text is still shown when there was a buffer, so "nothing delivered" can be told
    // from an input that has no buffer, whose length is -1. "abc" read by moedGetString with flag
    // 0 into length 3 gives: answer moedGetString 5100 "ab" cut length=3 flag=0, with no errno
    // part while that is zero.
    if (!input.text.empty() || input.length >= 0) {
        line += L" " + quoted(input.text);
    }
    if (input.cut) {
        line += L" cut";
    }
    if (input.length >= 0) {
        line += L" length=" + std::to_wstring(input.length);
    }
    if (input.errnoValue != 0) {
        line += L" errno=" + std::to_wstring(input.errnoValue);
    }
    if (!input.detail.empty()) {
        line += L" " + input.detail;
    }
    return line;
}

}  // namespace

std::wstring render(const TranscriptEntry& entry) {
    using Kind = TranscriptEntry::Kind;
    switch (entry.kind) {
        case Kind::prompt:
            return promptLine(entry);
        case Kind::answer:
            return answerLine(entry);
        case Kind::refused:
            return L"refused " + wide(entry.function) + L" " + quoted(entry.text);
        case Kind::print:
            return L"print " + wide(entry.function) + L" " + quoted(entry.text);
        case Kind::hostMessage:
            return L"host " + wide(entry.function) + L" " + quoted(entry.text);
        case Kind::eatThroat:
            return L"eat " + wide(entry.function);
        case Kind::grDraw:
            return L"grdraw " + wide(entry.function) + L" (" + text::point(entry.from.data()) +
                   L") (" + text::point(entry.to.data()) + L") colour=" +
                   std::to_wstring(entry.colour) + L" highlight=" +
                   std::to_wstring(entry.highlight);
        case Kind::redraw:
            // moedRedraw leaves the name at its default for a null pointer, so an all-zero name is
            // written as null.
            return L"redraw " + wide(entry.function) + L" " +
                   (entry.name == Name{} ? std::wstring(L"null") : nameText(entry.name)) +
                   L" mode=" + std::to_wstring(entry.mode);
        case Kind::regen:
            return L"regen " + wide(entry.function);
        case Kind::sysVarWrite:
            // The text goes in unquoted, unlike that of prompts and prints, followed by the status
            // the write returned.
            return L"setvar " + wide(entry.function) + L" " + entry.text + L" -> " +
                   std::to_wstring(entry.status);
        case Kind::jigDraw:
            return L"jig " + wide(entry.function) + L" " + entry.text;
        case Kind::modeSwitch:
            return L"mode " + wide(entry.function) + L" " + entry.text;
        case Kind::alert:
            return L"alert " + wide(entry.function) + L" " + quoted(entry.text);
        case Kind::textScreen:
            return L"textscreen " + wide(entry.function);
    }
    // Reached only by a kind value that the switch does not list.
    return {};
}

std::wstring transcriptText() {
    std::wstring result;
    for (const auto& entry : transcript()) {
        result += render(entry) + L"\n";
    }
    return result;
}

std::wstring screenText() {
    using Kind = TranscriptEntry::Kind;
    std::wstring result;
    for (const auto& entry : transcript()) {
        if (entry.kind == Kind::prompt || entry.kind == Kind::answer ||
            entry.kind == Kind::refused || entry.kind == Kind::print ||
            entry.kind == Kind::hostMessage) {
            // For answers this is the echo, not the delivered text: "x" typed for "eXit" shows as
            // "x" here, while transcriptText quotes "eXit". Nothing is put between the pieces, so
            // line breaks are those the texts bring along, as in the "\n" that begins a refusal.
            result += entry.text;
        }
    }
    return result;
}

std::string utf8(const std::wstring& text) {
    return winsim::narrow(text);
}

}  // namespace hostsim
