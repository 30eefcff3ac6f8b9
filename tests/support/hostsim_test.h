// A test fixture for code that talks to the host's stand-ins: every stand-in starts fresh,
// and each failure the stand-ins recorded (an empty answer queue, an answer taken by the
// wrong input, answers never taken, selection sets never freed or freed twice) fails the
// test. Link plinthos_host_control to use it.
#pragma once

#include <gtest/gtest.h>

#include "hostsim/reset.h"
#include "hostsim/scripted_command_line.h"

class HostSimTest : public ::testing::Test {
  protected:
    void SetUp() override { hostsim::resetAll(); }

    void TearDown() override {
        for (const auto& failure : hostsim::verifyEnd()) {
            ADD_FAILURE() << failure;
        }
        hostsim::resetAll();
    }
};
