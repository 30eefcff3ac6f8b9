#include <gtest/gtest.h>

#include <host/command_line.h>

#include "hostsim/reset.h"
#include "hostsim/scripted_command_line.h"

TEST(CommandLine, Smoke) {
    hostsim::resetAll();
    hostsim::script(hostsim::Answer::typed(L"12"));
    int v = 0;
    EXPECT_EQ(moedGetInt(L"\nN: ", &v), RTNORM);
    EXPECT_EQ(v, 12);
}
