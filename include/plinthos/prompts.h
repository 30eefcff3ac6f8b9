// Small command-line prompts and the conventions every prompt of the library follows:
// yes/no questions, positive or negative and raw angles, points read through a drag
// sequence or typed as text, a point at a distance, free text, string prompts in the host's
// special input mode, and a listener that remembers what the user typed at a point input.
//
// Unless a function says otherwise it returns a host status: 5100 with the answer, 5000 for
// Enter, -5001 error, -5002 cancelled, -5005 a keyword. A prompt that refuses an answer
// prints why, ends the pending input of a running LISP expression, and asks again, without
// a limit on the number of tries.
#pragma once

#include <host/input_context.h>
#include <plinthos/export.h>
#include <sdk/ge/point3d.h>
#include <sdk/od_array.h>
#include <sdk/od_string.h>
#include <win/cstring.h>

class MoEdInputContextManager;

// Yes/no questions: 0 yes, 1 no, -1 when the input ends without an answer. moAskYesOrNo
// reads a string (an empty one takes the default, an unknown one is asked again);
// moAskYesOrNoEx reads a keyword (exactly "Yes" is yes, Enter takes the default).
PLINTHOS_API int moAskYesOrNo(const CString& prompt, bool defaultYes);
PLINTHOS_API int moAskYesOrNoEx(const CString& prompt, bool defaultYes);

// A positive or negative angle: first the choice ("P" or "N", Enter for positive), then the
// angle, negated for "N".
PLINTHOS_API int moexGetAngle(const double* basePoint, const wchar_t* prompt, double* angle);

// The string prompt of the host with its special string-input mode on for the call only.
// momdGetStringSpecial reads into a buffer of 133 characters.
PLINTHOS_API int momdGetStringSpecial(int flag, const wchar_t* prompt, wchar_t* result);
PLINTHOS_API int momdGetStringBSpedial(int flag, const wchar_t* prompt, wchar_t* result,
                                       int length);

namespace CCommonFun {

// answer: 1 yes, 0 no. Enter: the default and 5000. An answer that is no keyword is refused;
// with newLineAfterRetry non-zero a line break follows the refusal.
PLINTHOS_API int moedGetYesNo(const wchar_t* prompt, int defaultYes, int& answer,
                              int newLineAfterRetry);

// An angle that keeps the sign of a typed value: a typed angle is read again as typed, with
// ANGBASE 0 for the read (restored after it); a picked angle is the host's. The EX form also
// tells whether the angle was typed.
PLINTHOS_API int moGetNegAngle(const double* basePoint, const wchar_t* prompt, double* angle);
PLINTHOS_API int moGetNegAngleEX(const double* basePoint, const wchar_t* prompt, double* angle,
                                 bool& typed);

// Reads a text and, when it is a negative angle, returns it by mode: 1 its magnitude within
// one turn (and *sign = -1 when sign is given), 2 the angle plus one turn, else as read.
// Any other text, or a non-negative angle, returns `angle` unchanged.
PLINTHOS_API double getNegAngle(int mode, double angle, double* sign);

// A point through a plain drag sequence: 5100 with the point, 5000 for Enter, -5002 for
// cancel, -5005 for a keyword (read it with moedGetInput).
PLINTHOS_API int moedGet2DPoint(const double* basePoint, const wchar_t* prompt,
                                const wchar_t* keywords, double* point, bool extraControl);
PLINTHOS_API int moedGet2DPoint(const wchar_t* prompt, double* point);

// A line of text through a plain drag sequence: 5100, or -5001 when it did not end normally.
PLINTHOS_API int moGetOtherInput(wchar_t (&text)[2049]);

// The index of the first option that the text begins (case ignored; an empty text matches
// the first option), or -1; "_" matches nothing.
PLINTHOS_API int IsValidInput(const OdString& text, const OdArray<OdString>& options);

// Prints the text as it is (a "%" is no format), then ends the pending input of a running
// LISP expression. The print's status.
PLINTHOS_API int moedPromptEx(const wchar_t* text);

// 1 when the last pick missed (ERRNO is the 16-bit value 7), else 0.
PLINTHOS_API int moedIsPickFailed();

}  // namespace CCommonFun

namespace wyutads {

// answer: 1 yes, 0 no, and it brings the default in (Enter leaves it and gives 5100). The
// prompt is the caller's with "[是(Y)/否(N)] <Y>: " after it, or the caller's alone when
// promptIsReady is non-zero; at most 127 characters are shown. A refused answer is asked
// again, or gives -5001 when stopOnBadAnswer is non-zero.
PLINTHOS_API int moedGetYesOrNoString(const wchar_t* prompt, int& answer, int promptIsReady,
                                      int stopOnBadAnswer);

// A raw angle (from the X axis of the UCS) with the keywords for the input (null: none);
// at most 259 characters of the prompt are shown.
PLINTHOS_API int getAngle(const wchar_t* prompt, const wchar_t* keywords, double& angle);
PLINTHOS_API int getAngle(const wchar_t* prompt, double& angle);

// A point typed as "x", "x,y" or "x,y,z" in the drawing's linear units: true with count the
// number of coordinates given (the others keep their values); false, and the point as it
// was, for any other text (count is then -1).
PLINTHOS_API bool ParsePointFromString(const wchar_t* text, OdGePoint3d& point, int& count);

// The point at the distance from the base point (LASTPOINT when null) toward the other.
// 5100; -5001 when there is no base. The text form reads the distance in the drawing's
// units first and returns that status when it fails.
PLINTHOS_API int moedDist2Point(double distance, const double* basePoint, const double* towardPoint,
                                double* result);
PLINTHOS_API int moedDist2Point(const wchar_t* distanceText, const double* basePoint,
                                const double* towardPoint, double* result);

}  // namespace wyutads

// Listens to the point inputs of the current document for the length of one prompt: keeps
// the text the user typed instead of a point, and, when asked to, the point given (UCS).
class PLINTHOS_API CMoEdFunEx : public MoEdInputContextReactor {
  public:
    CMoEdFunEx();
    virtual ~CMoEdFunEx();
    CMoEdFunEx(const CMoEdFunEx&) = delete;
    CMoEdFunEx& operator=(const CMoEdFunEx&) = delete;

    void endPointInput(int status, const ads_point point, const wchar_t* typedText) override;

    // The text typed at the last point input; empty when none was typed.
    CString getInputString() const;
    bool hasInputString() const { return m_hasInput; }
    void setRecordPoint(bool on) { m_recordPoint = on; }
    // -5002 when points are not recorded, else 5100 with the last point given.
    int getPoint(OdGePoint3d& point) const;
    // Writes the recorded point to LASTPOINT: -5002 when points are not recorded, else the
    // status of the write.
    int setLastPoint() const;

  private:
    bool m_hasInput = false;
    CString m_input;
    bool m_recordPoint = false;
    OdGePoint3d m_point;
    MoEdInputContextManager* m_manager = nullptr;  // where this listener is registered
};
