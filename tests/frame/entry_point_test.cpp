/*
 * Sends numbered messages to the library's entry point and reads the simulators' logs to see which
 * base handler was reached and what loading did. One test runs a table of codes, the other loads
 * and then unloads. Both logs are global, so they are cleared before each test, and the table test
 * also clears the handler log before each message.
 */
#include <gtest/gtest.h>

#include <plinthos/module_frame.h>
#include <win/format.h>

#include <string>
#include <vector>

#include "hostsim/extension_app.h"
#include "sdksim/call_log.h"
#include "sdksim/command_stack.h"

namespace {

class EntryPointTest : public testing::Test {
  protected:
    void SetUp() override {
        hostsim::extensionKitLog().clear();
        sdksim::callLog().clear();
    }

    static std::vector<std::wstring> handlers() {
        return hostsim::extensionKitLog().argsOf("handler");
    }
};

struct Dispatch {
    int message;
    std::vector<std::wstring> handlers;  // base handlers reached, "<slot> message <code>"
};

// Message 0 goes to slot 16, while the other handled codes go to the slot of their own number.
// Codes without a slot, such as 16 or -1, still return 0.
TEST_F(EntryPointTest, MessagesReachTheirHandlerSlots) {
    const Dispatch cases[] = {
        {0, {L"16 message 0"}},
        {2, {L"2 message 2"}},
        {3, {L"3 message 3"}},
        {4, {L"4 message 4"}},
        {5, {L"5 message 5"}},
        {6, {L"6 message 6"}},
        {9, {L"9 message 9"}},
        {15, {L"15 message 15"}},
        {16, {}},
        {-1, {}},
        {1000, {}},
    };
    int packet = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        hostsim::extensionKitLog().clear();
        EXPECT_EQ(morxEntryPoint(c.message, &packet), 0);
        EXPECT_EQ(handlers(), c.handlers);
    }
}

TEST_F(EntryPointTest, LoadUnlocksAndDeclaresMdiAwareAndRegistersNothing) {
    int packet = 0;
    EXPECT_EQ(morxEntryPoint(1, &packet), 0);
    EXPECT_EQ(handlers(), std::vector<std::wstring>{L"1 message 1"});
    // The log keeps arguments as text, so the packet's address is formatted the same way for
    // comparison.
    const std::wstring packetText = win::format(L"%p", static_cast<void*>(&packet));
    const auto& log = sdksim::callLog();
    EXPECT_EQ(log.argsOf("unlockApplication"), std::vector<std::wstring>{packetText});
    EXPECT_EQ(log.argsOf("registerAppMDIAware"), std::vector<std::wstring>{packetText});
    EXPECT_EQ(log.count("addCommand"), 0u);
    EXPECT_EQ(log.count("newOdRxClass"), 0u);
    EXPECT_EQ(log.count("odrxBuildClassHierarchy"), 0u);
    EXPECT_TRUE(sdksim::registeredCommands().empty());

    EXPECT_EQ(morxEntryPoint(2, &packet), 0);
    EXPECT_EQ(log.count("removeCmd"), 0u);
    EXPECT_EQ(log.count("deleteOdRxClass"), 0u);
}

}  // namespace
