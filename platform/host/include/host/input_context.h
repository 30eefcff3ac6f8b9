// Listeners to the inputs of one document: 32 notifications, begin and end of each kind of
// input. The host sends endPointInput at the end of every input that reads a point (points,
// angles and distances read through a point, entity picks, picks in a selection) and
// endCornerInput at the end of a corner input; the others are not sent.
#pragma once

#include <vector>

#include <sdk/resbuf.h>

class MoEdInputContextReactor {
  public:
    virtual void beginPointInput(const wchar_t* prompt);
    // status: 5100 with the point (world); -5005 with the text the user typed instead; else
    // the status the input ended with.
    virtual void endPointInput(int status, const ads_point point, const wchar_t* typedText);
    virtual void beginAngleInput(const wchar_t* prompt);
    virtual void endAngleInput(int status);
    virtual void beginDistanceInput(const wchar_t* prompt);
    virtual void endDistanceInput(int status);
    virtual void beginOrientationInput(const wchar_t* prompt);
    virtual void endOrientationInput(int status);
    virtual void beginCornerInput(const wchar_t* prompt);
    // first: the base corner, second: the corner given (world).
    virtual void endCornerInput(int status, const ads_point first, const ads_point second);
    virtual void beginScaleInput(const wchar_t* prompt);
    virtual void endScaleInput(int status);
    virtual void beginStringInput(const wchar_t* prompt);
    virtual void endStringInput(int status);
    virtual void beginKeywordInput(const wchar_t* prompt);
    virtual void endKeywordInput(int status);
    virtual void beginIntegerInput(const wchar_t* prompt);
    virtual void endIntegerInput(int status);
    virtual void beginColorInput(const wchar_t* prompt);
    virtual void endColorInput(int status);
    virtual void beginRealInput(const wchar_t* prompt);
    virtual void endRealInput(int status);
    virtual void beginEntityPick(const wchar_t* prompt);
    virtual void endEntityPick(int status);
    virtual void beginNestedPick(const wchar_t* prompt);
    virtual void endNestedPick(int status);
    virtual void beginSelection(const wchar_t* prompt);
    virtual void endSelection(int status);
    virtual void beginDrag(const wchar_t* prompt);
    virtual void endDrag(int status);
    virtual void beginQuiescent();
    virtual void endQuiescent();

  protected:
    // Not deleted through this base: derived listeners bring their own destructor.
    ~MoEdInputContextReactor() = default;
};

// The listeners of one document.
class MoEdInputContextManager {
  public:
    // Adding a listener twice keeps one entry; removing an absent one does nothing.
    void addReactor(MoEdInputContextReactor* reactor);
    void removeReactor(MoEdInputContextReactor* reactor);
    const std::vector<MoEdInputContextReactor*>& reactors() const { return m_reactors; }

  private:
    std::vector<MoEdInputContextReactor*> m_reactors;
};
