// A temporary folder of this test process's own, so that runs at the same time on one machine
// never share a file. Made on first use under the system temp folder, removed at exit.
#pragma once

#include <filesystem>

namespace testsupport {

const std::filesystem::path& processTempFolder();

}  // namespace testsupport
