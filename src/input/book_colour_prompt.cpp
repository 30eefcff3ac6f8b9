// A colour of a colour book: first the book, then the colour's name in it.
#include <host/colours.h>
#include <host/command_line.h>
#include <plinthos/colour_input.h>
#include <plinthos/system_variables.h>
#include <win/com.h>

#include "frame/res_string.h"
#include "input/input_texts.h"
#include "input/remembered_book_colour.h"

using namespace input::detail;

namespace input::detail {

// Asks on the command line for a colour book and then for a colour in it, and resolves the two
// names into an OdCmColor. One remembered pair of names, created on first use and shared by all
// callers, supplies the defaults offered in both prompts. Each prompt repeats until it gets a
// usable answer or a cancel, which ends the whole input with false.
RememberedBookColour& rememberedBookColour() {
    static RememberedBookColour remembered;
    return remembered;
}

}  // namespace input::detail

namespace {

void refuse(unsigned id, const wchar_t* fallback) {
    CResString text(id, fallback);
    // The text goes in as an argument, not as the format, so a percent sign in it prints as it is.
    moutPrintf(L"%s", text.Load());
    moedTerminalLsp(0);
}

// An empty prefix matches every name, so the caller has to rule out short answers first.
bool beginsIgnoringCase(const OdString& name, const wchar_t* prefix) {
    const int n = static_cast<int>(std::wcslen(prefix));
    return n <= name.getLength() && name.left(n).iCompare(prefix) == 0;
}

// The known book names; a failure to read them leaves the names found before it.
OdArray<OdString> knownBooks() {
    OdArray<OdString> names;
    OdArray<OdString> paths;
    try {
        EnumBookNames(names, paths);
    } catch (const _com_error&) {
        // No XML service: the books found so far are all there are.
    }
    return names;
}

// Every status other than RTNORM and RTCAN becomes again, which repeats the prompt without a
// message.
enum class Answer { text, cancelled, again };

// One string answer of up to 131 characters.
Answer ask(const CString& prompt, wchar_t (&answer)[132]) {
    answer[0] = L'\0';
    switch (moedGetString(1, prompt, answer, 132)) {
        case RTNORM:
            return Answer::text;
        case RTCAN:
            return Answer::cancelled;
        default:
            return Answer::again;
    }
}

}  // namespace

bool moGetBookColorFromInput(OdCmColor& color) {
    RememberedBookColour& remembered = rememberedBookColour();
    // The incoming colour's names replace the remembered ones at once, so they stay as defaults
    // even if the user then cancels.
    if (color.hasBookName()) {
        remembered.book = color.bookName();
        remembered.colour = color.colorName();
    }
    const bool hasDefault = !remembered.book.isEmpty();
    const OdArray<OdString> books = knownBooks();

    CString bookPrompt;
    if (hasDefault) {
        CResString text(kBookPromptWithDefault, L"输入配色系统名称 ");
        bookPrompt = CString(text.Load()) + L"<" + remembered.book.c_str() + L">:";
    } else {
        CResString text(kBookPrompt, L"输入配色系统名称: ");
        bookPrompt = text.Load();
    }
    OdString book;
    while (book.isEmpty()) {
        wchar_t answer[132];
        const Answer got = ask(bookPrompt, answer);
        if (got == Answer::cancelled) {
            return false;
        }
        if (got == Answer::again) {
            continue;
        }
        // The default is taken as it stands, without a check against books; an empty answer with
        // no default falls through to the refusal.
        if (answer[0] == L'\0' && hasDefault) {
            book = remembered.book;
            break;
        }
        // Fewer than four characters would pick a book by too little of its name.
        if (std::wcslen(answer) >= 4) {
            for (const OdString& name : books) {
                // The first match in list order wins: "abcd" picks "ABCD one" over a later "ABCD
                // two", while "abc" is refused for its length.
                if (beginsIgnoringCase(name, answer)) {
                    book = name;
                    break;
                }
            }
        }
        if (book.isEmpty()) {
            refuse(kBookNotFound, L"未找到配色系统。\n");
        }
    }

    CString colourPrompt;
    if (hasDefault) {
        CResString text(kBookColourPromptWithDefault, L"输入颜色名 ");
        colourPrompt = CString(text.Load()) + L"<" + remembered.colour.c_str() + L">:";
    } else {
        CResString text(kBookColourPrompt, L"输入颜色名: ");
        colourPrompt = text.Load();
    }
    for (;;) {
        wchar_t answer[132];
        const Answer got = ask(colourPrompt, answer);
        if (got == Answer::cancelled) {
            return false;
        }
        if (got == Answer::again) {
            continue;
        }
        OdString colourName = answer;
        if (colourName.isEmpty() && hasDefault) {
            colourName = remembered.colour;
        }
        // The lookup works on a copy, so a failed attempt leaves the caller's colour unchanged for
        // the next round or a cancel.
        OdCmColor resolved = color;
        if (!colourName.isEmpty() &&
            mocmGetColorFromColorBookName(resolved, book, colourName) == 0) {
            color = resolved;
            // The names are read back from the resolved colour rather than from what was typed.
            remembered.book = color.bookName();
            remembered.colour = color.colorName();
            return true;
        }
        refuse(kBookColourNotFound, L"未找到颜色。\n");
    }
}
