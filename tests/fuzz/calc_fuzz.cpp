// Fuzzes CMoCalcEngine::execute: each input is a few statements, one per line, run in order
// on one engine (so globals and LISP symbols carry from line to line), then the engine is
// released. Bytes become characters one to one; a byte pair starting with 0xE4 to 0xE9
// becomes a CJK character, so texts outside ASCII are reached too.
//
// Result buffers are counted per input (a leak or double release traps); libFuzzer's own
// per-input leak check is left off, as the result-buffer registry keeps released blocks for a
// while and so never balances the heap within one input.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include <hostsim/reset.h>
#include <plinthos/calculator.h>
#include <sdksim/resbuf_counter.h>

namespace {

std::wstring widen(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] >= 0xE4 && data[i] <= 0xE9 && i + 1 < size) {
            text += static_cast<wchar_t>(0x4E00 + ((data[i] - 0xE4) << 8) + data[i + 1]);
            ++i;
        } else {
            text += static_cast<wchar_t>(data[i]);
        }
    }
    return text;
}

// What execute promises about its text: a result ends with a line break; a refusal leaves
// the text as it was or frames its reason as an error message.
void check(bool ok, const CString& text, const CString& before) {
    if (ok) {
        if (text.IsEmpty() || text[text.GetLength() - 1] != L'\n') {
            __builtin_trap();
        }
    } else if (text != before && text.Find(L"错误：\n") != 0) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The stand-ins log every call: start each input with empty logs and no symbols.
    hostsim::resetAll();
    sdksim::resetResbufCounter();
    const std::wstring input = widen(data, size);
    CMoCalcEngine& engine = CMoCalcEngine::instance();
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find(L'\n', start);
        if (end == std::wstring::npos) {
            end = input.size();
        }
        const CString statement(input.data() + start, static_cast<int>(end - start));
        const CString before = L"<before>";
        CString text = before;
        check(engine.execute(statement, text), text, before);
        start = end + 1;
    }
    CMoCalcEngine::ReleaseInstance();
    // Every result buffer the engine and the host made for the input is released, once.
    hostsim::resetAll();
    if (!sdksim::resbufCounts().balanced()) {
        __builtin_trap();
    }
    return 0;
}
