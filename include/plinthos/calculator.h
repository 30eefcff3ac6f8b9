// The command-line expression calculator: one statement at a time, an expression over reals
// and 3D vectors, or an assignment of one to a "$" global of the calculator or to a LISP
// symbol of the host.
//
//   CString text;
//   if (CMoCalcEngine::instance().execute(L"[1,2]+[3,4,5]", text)) { ... }  // "4,6,5\n"
//
// Values are result buffers: RTREAL (5001) for reals, RT3DPOINT (5009) for vectors and
// points, RTSTR (5005) for texts, which only travel as function arguments.
#pragma once

#include <map>
#include <memory>

#include <plinthos/export.h>
#include <sdk/ge/point3d.h>
#include <sdk/resbuf.h>
#include <win/cstring.h>

namespace calc::detail {
class ElementList;
struct EngineAccess;
}  // namespace calc::detail

// One element of an expression: a bracket, a separator, an operator, a function name or a
// value, with the text it stands for.
class PLINTHOS_API CMoElement {
  public:
    // Element types.
    enum Type : int {
        kAngleSeparator = 0,  // "<" inside square brackets
        kOpenParen = 1,
        kCloseParen = 2,
        kOpenBracket = 3,
        kCloseBracket = 4,
        kComma = 5,
        kPlus = 6,
        kMinus = 7,
        kDivide = 8,
        kPower = 9,
        kCross = 10,  // "&"
        kMultiply = 11,
        kLastPointPrefix = 12,  // "@" directly after "["
        kAssign = 13,
        kBlank = 14,
        kWorldPrefix = 15,  // "*" directly after "[" or "[@"
        kFunction = 16,
        kValue = 17,
        kLastPoint = 18,  // "@" anywhere else
        kEnd = 19,        // list ends; also a value element without a value
    };

    CMoElement();
    CMoElement(const CString& mark, int type);
    virtual ~CMoElement();
    CMoElement(const CMoElement&) = delete;
    CMoElement& operator=(const CMoElement&) = delete;

    CString mark() const { return m_mark; }
    void setMark(const CString& mark) { m_mark = mark; }
    int type() const { return m_type; }

  protected:
    CString m_mark;
    int m_type;
};

// A value element; owns its result buffer.
class PLINTHOS_API CMoElementNum : public CMoElement {
  public:
    explicit CMoElementNum(double value);              // RTREAL
    explicit CMoElementNum(resbuf* value);             // takes the buffer; null gives type 19
    explicit CMoElementNum(const CString& text);       // RTSTR holding a copy of the text
    explicit CMoElementNum(const OdGePoint3d& point);  // RT3DPOINT
    ~CMoElementNum() override;

    resbuf* getValue() const { return m_value; }
    // Takes the buffer and releases the one held before.
    void setValue(resbuf* value);

    double getD() const;       // the real; 0 for another type
    OdGePoint3d getP() const;  // the vector; the origin for another type
    CString getA() const;      // the text; empty for another type
    bool isDouble() const;
    bool isPoint() const;
    bool isString() const;

  private:
    friend struct calc::detail::EngineAccess;

    // The engine's own: an element whose mark was made with its value.
    CMoElementNum(resbuf* value, const CString& mark);

    void takeValue(resbuf* value);

    resbuf* m_value = nullptr;
};

// A calculator function: its descriptor is internal to the library.
struct CMoCalcFunction;

// The one calculator engine of the process. Not re-entrant: an evaluation started while
// another runs (from a calculator function, say) is refused with "命令正在执行".
class PLINTHOS_API CMoCalcEngine {
  public:
    // Creates the engine on first use.
    static CMoCalcEngine& instance();
    // The engine, or null before the first use and after ReleaseInstance.
    static CMoCalcEngine* instancePtr();
    // Destroys the engine with its globals and its last result.
    static void ReleaseInstance();

    // Evaluates the statement. On success value is the result, which the engine keeps until
    // the next evaluation or ReleaseInstance. On failure getErrStr() tells why (empty for a
    // statement refused outright: empty, or holding one of "~#%?").
    bool getResult(const CString& statement, resbuf*& value);
    // Evaluates the statement and writes its result as text ("14\n", "4,6,5\n"), or, on
    // failure with a reason, the reason framed as an error message; false on failure.
    bool execute(const CString& statement, CString& text);
    // The error text of the last evaluation.
    CString& getErrStr();

    CMoCalcEngine(const CMoCalcEngine&) = delete;
    CMoCalcEngine& operator=(const CMoCalcEngine&) = delete;

  private:
    friend struct calc::detail::EngineAccess;

    CMoCalcEngine();
    ~CMoCalcEngine();

    // Frees the element list of the last evaluation (and with it its result).
    void freeList();

    int m_outputUnit = 2;  // linear unit of the result text: 3 once a feet-inch number is read
    calc::detail::ElementList* m_list = nullptr;
    std::map<CString, std::unique_ptr<CMoCalcFunction>> m_functions;  // by upper-case name
    std::map<CString, resbuf*> m_globals;                             // by name with its "$"; owned
    CString m_errStr;
    int m_busy = 0;

    static CMoCalcEngine* s_instance;
};
