// The host's command line: prompts, user input and command-line output.
//
// Every input returns a host status: 5100 (RTNORM) with the answer, 5000 (RTNONE) for an
// empty answer (Enter), -5001 (RTERROR) with the reason in the ERRNO system variable,
// -5002 (RTCAN) when the user cancelled, -5003 (RTREJ) when the host refused the request,
// -5005 (RTKWORD) when the user typed a keyword or other text (read it with moedGetInput).
// Outputs are written only on 5100. Points are in the current user coordinate system (UCS),
// angles in radians.
#pragma once

#include <sdk/resbuf.h>

class OdDbEntity;
class OdDbObjectId;

// The input controls of moedInitGet that change an answer; other bits are recorded only.
namespace MoInputControl {
enum : int {
    kNoEmpty = 1,      // Enter is refused and the prompt is asked again
    kNoZero = 2,       // a zero value is refused
    kNoNegative = 4,   // a negative value is refused
    kArbitrary = 128,  // text that is no valid answer comes back as -5005
};
}  // namespace MoInputControl

// Controls and keyword list for the next input only (any moedGet*, moedEntSel,
// moedNEntSelP, moedSSGet, or a jig acquisition). keywords: "local ... _ global ...", or
// null. Returns 5100.
int moedInitGet(int bits, const wchar_t* keywords);

// A keyword of the list given to moedInitGet; answer receives the global keyword (with
// bit 128, text that is no keyword gives -5005 and is read with moedGetInput). The answer
// is cut to length - 1 characters and its terminator.
int moedGetKword(const wchar_t* prompt, wchar_t* answer, int length);
// A line of text. flag: non-zero when blanks may be typed. Enter gives 5100 and "".
// Keywords and controls of moedInitGet do not apply to it.
int moedGetString(int flag, const wchar_t* prompt, wchar_t* answer, int length);
// The text behind the last -5005 of an input (the global keyword for a keyword, else the
// raw text); -5001 when the last input did not end with -5005.
int moedGetInput(wchar_t* answer, int length);

int moedGetInt(const wchar_t* prompt, int* value);
// An integer from low to high; others are refused and asked again.
int moedGetIntInRange(const wchar_t* prompt, int low, int high, int* value);
// basePoint may be null (no rubber band).
int moedGetPoint(const ads_real* basePoint, const wchar_t* prompt, ads_real* point);
int moedGetCorner(const ads_real* basePoint, const wchar_t* prompt, ads_real* corner);
// An angle measured from ANGBASE, counter-clockwise.
int moedGetAngle(const ads_real* basePoint, const wchar_t* prompt, ads_real* angle);
// An absolute angle (from the X axis of the UCS, counter-clockwise).
int moedGetRawAngle(const ads_real* basePoint, const wchar_t* prompt, ads_real* angle);
int moedGetDist(const ads_real* basePoint, const wchar_t* prompt, ads_real* distance);
// A point with the object under the cursor. mode: object-snap mode of the pick. flags
// receives the snap that was used, entity a copy of the picked object outside any
// database that the caller deletes (null when nothing was picked); id is left as it is.
int moedGetPointEx(int mode, const ads_real* basePoint, const wchar_t* prompt, ads_real* point,
                   int& flags, OdDbObjectId& id, OdDbEntity*& entity);

// Prints formatted text (Windows wide-printf rules: %s is a wide string). Returns 5100.
int moutPrintf(const wchar_t* format, ...);
// Prints text unchanged. Returns 5100.
int moedPrompt(const wchar_t* text);
// Ends the pending input of the running script expression. Returns 5100.
int moedEatCommandThroat();
