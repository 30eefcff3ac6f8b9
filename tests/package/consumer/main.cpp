// Uses the exported interface only: the forwarders and the calculator.
#include <plinthos/calculator.h>
#include <plinthos/forwarders.h>

int main() {
    if (!oddbModelSpaceId(nullptr).isNull()) {
        return 1;
    }
    CString text;
    if (!CMoCalcEngine::instance().execute(L"2+3*4", text) || text != L"14\n") {
        return 2;
    }
    CMoCalcEngine::ReleaseInstance();
    return 0;
}
