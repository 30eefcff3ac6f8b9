/*
 * Takes a statement from raw text to a result buffer through one shared engine, made on first use.
 * getResult calls evaluate, which resets the error text, unit and element list, upper-cases the
 * statement and hands it to evaluateStatement; the list then supplies the buffer. Functions and
 * globals last from one statement to the next, while the list is cleared and reused.
 * ReleaseInstance drops them all, so the next instance call starts afresh.
 */
#include <plinthos/calculator.h>

#include "calc/calc_context.h"
#include "calc/calc_statement.h"
#include "calc/calc_tokens.h"
#include "frame/morl_utils_app.h"

CMoCalcEngine* CMoCalcEngine::s_instance = nullptr;

namespace {

// Set for the length of one evaluation, on every way out.
class BusyScope {
  public:
    explicit BusyScope(int& busy) : m_busy(busy) { m_busy = 1; }
    ~BusyScope() { m_busy = 0; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& m_busy;
};

// Functions are found by their upper-case name, as every statement is upper-cased.
void addFunction(calc::detail::FunctionTable& table, const CString& name,
                 CMoCalcCallback callback) {
    auto function = std::make_unique<CMoCalcFunction>();
    function->name = name;
    function->name.MakeUpper();
    function->callback = callback;
    const CString key = function->name;
    // A name registered twice keeps the later function; the earlier descriptor is destroyed.
    table[key] = std::move(function);
}

}  // namespace

CMoCalcEngine::CMoCalcEngine() {
    const MoRxSection<MoRxCalcEntry>& section = morlUtilsSections().calculator;
    for (MoRxCalcEntry* const* entry = section.begin; entry != section.end; ++entry) {
        if (!*entry || !(*entry)->name) {
            continue;
        }
        addFunction(m_functions, (*entry)->name,
                    reinterpret_cast<CMoCalcCallback>((*entry)->function));
    }
}

CMoCalcEngine::~CMoCalcEngine() {
    freeList();
    // The map holds plain pointers, so the globals' buffers have to be released by hand.
    for (auto& [name, value] : m_globals) {
        odutRelRb(value);
    }
}

CMoCalcEngine& CMoCalcEngine::instance() {
    if (!s_instance) {
        s_instance = new CMoCalcEngine();
    }
    return *s_instance;
}

CMoCalcEngine* CMoCalcEngine::instancePtr() {
    return s_instance;
}

void CMoCalcEngine::ReleaseInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CMoCalcEngine::freeList() {
    delete m_list;
    m_list = nullptr;
}

CString& CMoCalcEngine::getErrStr() {
    return m_errStr;
}

bool calc::detail::EngineAccess::evaluate(CMoCalcEngine& engine, const CString& statement) {
    // A function callback that starts another evaluation is refused here, since both would work on
    // the same list and stack.
    if (engine.m_busy) {
        engine.m_errStr = text(kBusy);
        return false;
    }
    // Set only after the check above: a refused inner call must not clear the flag of the
    // evaluation still running.
    BusyScope busy(engine.m_busy);
    // Decimal is the starting unit; reading a feet-and-inches distance changes it to 3.
    engine.m_outputUnit = 2;
    engine.m_errStr.Empty();
    if (!engine.m_list) {
        engine.m_list = new ElementList();
    }
    ElementList& list = *engine.m_list;
    list.clear();
    // Upper-cased as CString::MakeUpper does: ASCII letters only.
    const wchar_t* given = statement.GetString();
    list.statement.assign(given, given + statement.GetLength());
    for (wchar_t& ch : list.statement) {
        if (ch >= L'a' && ch <= L'z') {
            ch = static_cast<wchar_t>(ch - L'a' + L'A');
        } else if (ch == L'~' || ch == L'#' || ch == L'%' || ch == L'?') {  // kRefusedChars
            // The error text was emptied above, so a refused character, like an empty statement,
            // fails without a message.
            return false;
        }
    }
    if (list.statement.empty()) {
        return false;
    }
    Context context = EngineAccess::context(engine, list);
    return evaluateStatement(context, list.statement);
}

bool CMoCalcEngine::getResult(const CString& statement, resbuf*& value) {
    using namespace calc::detail;
    if (!EngineAccess::evaluate(*this, statement)) {
        return false;
    }
    resbuf* result = m_list->resultBuffer();
    // An evaluation can succeed and still yield no buffer; that counts as a syntax error, and the
    // caller's value stays untouched.
    if (!result) {
        m_errStr = text(kSyntaxError);
        return false;
    }
    value = result;
    return true;
}

void calc::detail::registerFunction(const CString& name, CMoCalcCallback callback) {
    addFunction(EngineAccess::functions(CMoCalcEngine::instance()), name, callback);
}
