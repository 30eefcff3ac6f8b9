/*
 * Checks the simulated linker and command stack, which record the calls made to them. Commands
 * live in one registry keyed by group and global name, and the call log keeps the arguments as
 * text. Both are global state, so the fixture clears them around each test.
 */
#include <sdk/command_stack.h>
#include <sdk/dynamic_linker.h>
#include <sdk/rx_class.h>

#include <gtest/gtest.h>
#include <win/format.h>

#include "sdksim/call_log.h"
#include "sdksim/command_stack.h"
#include "sdksim/reset.h"

namespace {

// Does nothing: the tests only compare its address.
void command() {}

class ModuleServicesTest : public testing::Test {
  protected:
    // Reset runs before and after, so a test neither sees leftovers from others nor leaves its own
    // behind.
    void SetUp() override { sdksim::reset(); }
    void TearDown() override { sdksim::reset(); }
};

TEST_F(ModuleServicesTest, LinkerRecordsThePacketOfEachDeclaration) {
    int module = 0;
    // The packet is passed as an opaque pointer and checked only by its printed address, so any
    // distinct address will do.
    void* packet = &module;
    EXPECT_TRUE(odrxDynamicLinker()->unlockApplication(packet));
    EXPECT_TRUE(odrxDynamicLinker()->registerAppMDIAware(packet));
    const std::wstring text = win::format(L"%p", packet);
    const std::vector<winsim::CallRecord> expected = {{"unlockApplication", text},
                                                      {"registerAppMDIAware", text}};
    EXPECT_EQ(sdksim::callLog().records(), expected);
}

TEST_F(ModuleServicesTest, CommandsAreAddedAndRemovedByGroupAndGlobalName) {
    // This handle value is made up. It is stored and compared here, never used to load anything.
    auto instance = reinterpret_cast<HINSTANCE>(0x1000);
    int ui = 0;
    OdEdCommandStackPtr stack = odedRegCmds();
    EXPECT_EQ(stack->addCommand(L"TOOLS", L"FIRST", L"第一", 0x200000, command, &ui, -1, instance,
                                nullptr),
              eOk);
    EXPECT_EQ(stack->addCommand(L"TOOLS", L"SECOND", nullptr, 1, command), eOk);
    // The key ignores case, so this is the first command again. A different local name does not
    // make it a new one.
    EXPECT_EQ(stack->addCommand(L"tools", L"first", L"again", 0, command), eDuplicateKey);
    EXPECT_EQ(stack->addCommand(L"", L"X", L"X", 0, command), eInvalidInput);
    EXPECT_EQ(stack->addCommand(L"TOOLS", nullptr, L"X", 0, command), eInvalidInput);

    const auto commands = sdksim::registeredCommands();
    // The refused calls must leave no entry, so only the two good ones remain, in the order they
    // were added.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].localName, L"第一");
    EXPECT_EQ(commands[0].flags, 0x200000);
    EXPECT_EQ(commands[0].function, &command);
    EXPECT_EQ(commands[0].uiContext, &ui);
    EXPECT_EQ(commands[0].fcode, -1);
    EXPECT_EQ(commands[0].resourceInstance, instance);
    EXPECT_EQ(commands[1].localName, L"SECOND");  // a null local name takes the global one

    EXPECT_EQ(stack->removeCmd(L"TOOLS", L"FIRST"), eOk);
    EXPECT_EQ(stack->removeCmd(L"TOOLS", L"FIRST"), eKeyNotFound);
    // The group is part of the key: SECOND exists, but not under OTHER.
    EXPECT_EQ(stack->removeCmd(L"OTHER", L"SECOND"), eKeyNotFound);
    ASSERT_EQ(sdksim::registeredCommands().size(), 1u);
    // The log writes flags in decimal: 0x200000 is 2097152.
    EXPECT_EQ(sdksim::callLog().argsOf("addCommand").front(), L"TOOLS FIRST 第一 flags 2097152");
    EXPECT_EQ(sdksim::callLog().argsOf("removeCmd").front(), L"TOOLS FIRST");
}

TEST_F(ModuleServicesTest, ResetForgetsCommandsAndCalls) {
    odedRegCmds()->addCommand(L"G", L"C", L"C", 0, command);
    odrxBuildClassHierarchy();
    sdksim::reset();
    EXPECT_TRUE(sdksim::registeredCommands().empty());
    EXPECT_TRUE(sdksim::callLog().empty());
    // Adding the same command again would give eDuplicateKey if the reset had left it registered.
    EXPECT_EQ(odedRegCmds()->addCommand(L"G", L"C", L"C", 0, command), eOk);
}

}  // namespace
