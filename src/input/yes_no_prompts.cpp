// The four yes/no questions. They differ in how they read the answer and in their answer
// codes, which their callers rely on.
#include <cwchar>

#include <host/command_line.h>
#include <plinthos/prompts.h>
#include <plinthos/system_variables.h>

#include "frame/res_string.h"
#include "input/input_texts.h"

using namespace input::detail;

namespace {

// Options in answer order: 0 yes, 1 no.
const wchar_t* const kOptions[] = {L"YES", L"NO"};

// The option that the answer begins, as CCommonFun::IsValidInput matches, except that an
// empty answer matches nothing.
int matchYesNo(const wchar_t* answer) {
    const std::size_t n = std::wcslen(answer);
    if (n == 0) {
        return -1;
    }
    for (int i = 0; i < 2; ++i) {
        if (n <= std::wcslen(kOptions[i]) && wcsncasecmp(answer, kOptions[i], n) == 0) {
            return i;
        }
    }
    return -1;
}

void printText(const wchar_t* text) {
    moutPrintf(L"%s", text);
}

// One keyword input of the yes/no list, any text allowed: 5100 with yes set, 5000 for Enter,
// -5005 for an answer that is neither, or the input's other status. length: at most 260.
int readYesNo(const CString& prompt, const wchar_t* keywords, int length, bool& yes) {
    moedInitGet(128, keywords);
    wchar_t keyword[260] = {};
    const int status = moedGetKword(prompt, keyword, length);
    if (status != RTNORM) {
        return status;
    }
    if (wcscasecmp(keyword, L"Yes") == 0 || wcscasecmp(keyword, L"No") == 0) {
        yes = wcscasecmp(keyword, L"Yes") == 0;
        return RTNORM;
    }
    return RTKWORD;
}

}  // namespace

int moAskYesOrNo(const CString& prompt, bool defaultYes) {
    wchar_t answer[260] = {};
    if (moedGetString(0, prompt, answer, 260) != RTNORM) {
        return -1;
    }
    for (;;) {
        const wchar_t* typed = answer[0] ? answer : (defaultYes ? L"Yes" : L"No");
        while (*typed == L'_') {
            ++typed;
        }
        if (const int choice = matchYesNo(typed); choice >= 0) {
            return choice;
        }
        CResString refused(kYesNoRefusedString, L"\n请回答“是”或“否”。\n");
        printText(refused.Load());
        odedTerminalLsp(0);
        answer[0] = L'\0';
        if (moedGetString(0, prompt, answer, 260) != RTNORM) {
            return -1;
        }
    }
}

int moAskYesOrNoEx(const CString& prompt, bool defaultYes) {
    // This question alone carries its fallback without the blank after the underscore.
    CResString keywords(kYesNoKeywords, L"Yes No _Yes No");
    moedInitGet(0, keywords.LoadKeywords());
    wchar_t answer[260] = {};
    switch (moedGetKword(prompt, answer, 260)) {
        case RTNORM:
            return std::wcscmp(answer, L"Yes") == 0 ? 0 : 1;
        case RTNONE:
            return defaultYes ? 0 : 1;
        default:
            return -1;
    }
}

int CCommonFun::moedGetYesNo(const wchar_t* prompt, int defaultYes, int& answer,
                             int newLineAfterRetry) {
    CResString format(kYesNoTextPrompt, L"%s[是(Y)/否(N)] <%s>: ");
    CString shown;
    shown.Format(format.Load(), prompt ? prompt : L"", defaultYes ? L"Y" : L"N");
    CResString keywords(kYesNoKeywords, kYesNoKeywordsFallback);
    keywords.LoadKeywords();
    for (;;) {
        bool yes = false;
        const int status = readYesNo(shown, keywords.text, 260, yes);
        if (status == RTNONE) {
            answer = defaultYes ? 1 : 0;
            return RTNONE;
        }
        if (status == RTNORM) {
            answer = yes ? 1 : 0;
            return RTNORM;
        }
        if (status != RTKWORD) {
            return status;
        }
        CResString refused(kYesNoRefusedKeyword, L"\n请回答“是”或“否”。");
        printText(refused.Load());
        moedTerminalLsp(0);
        if (newLineAfterRetry) {
            printText(L"\n");
        }
    }
}

int wyutads::moedGetYesOrNoString(const wchar_t* prompt, int& answer, int promptIsReady,
                                  int stopOnBadAnswer) {
    // The prompt is held in 128 characters: a longer one is cut.
    CString shown;
    if (promptIsReady) {
        shown = prompt ? prompt : L"";
    } else {
        CResString format(kYesNoCharPrompt, L"%s[是(Y)/否(N)] <%c>: ");
        shown.Format(format.Load(), prompt ? prompt : L"", answer ? L'Y' : L'N');
    }
    shown = shown.Left(127);
    CResString keywords(kYesNoKeywords, kYesNoKeywordsFallback);
    keywords.LoadKeywords();
    for (;;) {
        bool yes = false;
        const int status = readYesNo(shown, keywords.text, 132, yes);
        if (status == RTNONE) {
            return RTNORM;
        }
        if (status == RTNORM) {
            answer = yes ? 1 : 0;
            return RTNORM;
        }
        if (status != RTKWORD) {
            return status;
        }
        if (stopOnBadAnswer) {
            moedTerminalLsp(0);
            return RTERROR;
        }
        CResString refused(kYesNoRefusedShort, L"\n请回答“是”或“否”。");
        printText(refused.Load());
        printText(L"\n");
        moedTerminalLsp(0);
    }
}
