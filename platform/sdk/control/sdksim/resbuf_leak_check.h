// A test guard over the result-buffer count: it fails the running test when, at its end,
// a counted block is still live or something was released twice or never made.
//
//   TEST(Store, ReplacesValue) {
//       sdksim::ResbufLeakCheck check;
//       ...
//   }  // or check.expectBalanced() at any point
#pragma once

#include <gtest/gtest.h>

#include "sdksim/resbuf_counter.h"

namespace sdksim {

class ResbufLeakCheck : public ResbufCountScope {
  public:
    ~ResbufLeakCheck() {
        if (!checked_) {
            expectBalanced();
        }
    }

    void expectBalanced() {
        checked_ = true;
        const ResbufCounts counts = resbufCounts();
        EXPECT_TRUE(counts.balanced()) << counts.describe();
    }

  private:
    bool checked_ = false;
};

}  // namespace sdksim
