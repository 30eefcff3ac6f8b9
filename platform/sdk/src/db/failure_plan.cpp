/*
 * Keeps an ordered list of planned failures that database operations consult through
 * injectedFailure. The first plan that matches and has used up its skips supplies the code, and
 * the call is counted as taken.
 */
#include "failure_plan.h"

#include <vector>

#include "open_audit.h"

namespace sdk::detail {

namespace {

struct Plan {
    sdksim::DbOperation operation;
    OdResult code;
    OdDbObjectId target;
    int skip;
    int times;  // -1: for good
};

struct PlanState {
    std::vector<Plan> plans;
    int taken = 0;
};

PlanState& plans() {
    // Allocated once and not deleted, so the state stays usable while other statics are destroyed
    // at exit.
    static auto* state = new PlanState;
    return *state;
}

}  // namespace

OdResult injectedFailure(sdksim::DbOperation operation, const OdDbObjectId& target) {
    auto& state = plans();
    for (auto it = state.plans.begin(); it != state.plans.end(); ++it) {
        if (it->operation != operation || (!it->target.isNull() && it->target != target)) {
            continue;
        }
        if (it->skip > 0) {
            // With skip 2 and times 1, two matching calls pass, the third fails and the plan is
            // removed. A skipped call still goes on to later plans.
            --it->skip;
            continue;
        }
        const OdResult code = it->code;
        if (it->times > 0 && --it->times == 0) {
            state.plans.erase(it);
        }
        ++state.taken;
        return code;
    }
    return eOk;
}

}  // namespace sdk::detail

namespace sdksim {

void failNext(DbOperation operation, OdResult code, const OdDbObjectId& target, int skip,
              int times) {
    if (times == 0) {
        return;
    }
    sdk::detail::plans().plans.push_back({operation, code, target, skip, times});
}

void clearFailures() {
    sdk::detail::plans().plans.clear();
}

int injectedFailuresTaken() {
    return sdk::detail::plans().taken;
}

void resetDatabase() {
    clearFailures();
    sdk::detail::plans().taken = 0;
    clearDatabaseFaults();
}

}  // namespace sdksim
