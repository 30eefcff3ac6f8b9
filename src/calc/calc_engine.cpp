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

bool CMoCalcEngine::getResult(const CString& statement, resbuf*& value) {
    using namespace calc::detail;
    if (m_busy) {
        m_errStr = text(kBusy);
        return false;
    }
    BusyScope busy(m_busy);
    m_outputUnit = 2;
    m_errStr.Empty();
    if (m_list) {
        m_list->clear();
    }
    CString upper = statement;
    upper.MakeUpper();
    if (upper.IsEmpty() || upper.FindOneOf(kRefusedChars) >= 0) {
        return false;
    }
    if (!m_list) {
        m_list = new ElementList();
    }
    Context context = EngineAccess::context(*this, *m_list);
    if (!evaluateStatement(context, upper)) {
        return false;
    }
    value = m_list->result;
    return true;
}

void calc::detail::registerFunction(const CString& name, CMoCalcCallback callback) {
    addFunction(EngineAccess::functions(CMoCalcEngine::instance()), name, callback);
}
