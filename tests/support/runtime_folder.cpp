// Every test program runs with a runtime folder of its own, as a desktop session gives one, which goes when
// its tests end. Without one, Qt makes one under TMPDIR that nothing removes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/temporary_folder.h"

namespace {

class RuntimeFolder : public testing::Environment {
public:
    void SetUp() override {
        folder_.emplace();
        setenv("XDG_RUNTIME_DIR", folder_->path().c_str(), 1);
    }

    void TearDown() override { folder_.reset(); }

private:
    std::optional<TemporaryFolder> folder_;
};

[[maybe_unused]] testing::Environment* const runtimeFolder =
    testing::AddGlobalTestEnvironment(new RuntimeFolder);

}  // namespace
