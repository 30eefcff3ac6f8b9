// A true colour typed as "red,green,blue".
#include <host/colours.h>
#include <host/command_line.h>
#include <plinthos/colour_input.h>
#include <plinthos/system_variables.h>

#include "frame/res_string.h"
#include "input/input_texts.h"

using namespace input::detail;

bool moGetTrueColorFromInput(OdCmColor& color) {
    CResString prompt(kTrueColourPrompt, L"红,绿,蓝: ");
    prompt.Load();
    CResString refused(kTrueColourRefused,
                       L"\n无效的颜色。 键入三个由逗号分隔的 0 至 255 间的值。\n");
    refused.Load();
    for (;;) {
        moedInitGet(MoInputControl::kArbitrary, nullptr);
        int number = 0;
        const int status = moedGetInt(prompt.text, &number);
        if (status == RTCAN) {
            return false;
        }
        if (status != RTNORM) {
            // The text behind the answer; Enter and errors leave it empty, which is no colour.
            wchar_t text[132] = {};
            moedGetInput(text, 132);
            OdCmColor typed = color;
            // Only the host's success code is a colour: any other result is refused.
            if (mocmGetColorFromRGBName(typed, text) == 0) {
                color = typed;
                return true;
            }
        }
        moutPrintf(L"%s", refused.text);
        moedTerminalLsp(0);
    }
}
