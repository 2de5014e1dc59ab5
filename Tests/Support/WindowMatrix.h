#pragma once

#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"
#include "ZireviDU/Core/MenuBarStatus/RedozuMenuBarStatusSnapshot.h"
#include "ZireviDU/State/Dashboard/DashboardRootState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace TestSupport {

// A popover's figures with every row filled, its states the longest words of the tables: memory
// under pressure, a serious thermal state.
inline ZireviDU::RedozuMenuBarStatusSnapshot popoverSample()
{
    CleanerCore::SystemResourceSnapshot system;
    system.physicalMemoryBytes = 32ULL << 30;
    system.usedMemoryBytes = 29ULL << 30;
    system.memoryPressure = "High";
    system.normalizedCPULoad = 0.37;
    system.thermalState = "Serious";
    return ZireviDU::RedozuMenuBarStatusSnapshot(Platform::Date::fromUnixSeconds(1765721100), 1000LL << 30, 58LL << 30,
                                                 system);
}

// Names the instances of a test run in every language after the language ("zh_Hans").
struct LanguageTestName {
    std::string operator()(const testing::TestParamInfo<ZireviDU::AppLanguage>& info) const
    {
        std::string name(ZireviDU::rawValue(info.param));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    }
};

// A test run once per language over one frame (a dashboard on its scanned fixture home), built
// once per test program and shared by the languages' tests; each test leaves English at standard
// text behind it. `Frame` holds `services`, whose state() is the dashboard's root state.
template <typename Frame>
class SharedFrameLanguageTest : public testing::TestWithParam<ZireviDU::AppLanguage> {
public:
    static void SetUpTestSuite() { frame_ = std::make_unique<Frame>(); }
    static void TearDownTestSuite() { frame_.reset(); }

protected:
    void TearDown() override
    {
        state().setTextScale(ZireviDU::RedozuTextScale::standard);
        state().setLanguage(ZireviDU::AppLanguage::english);
    }

    static ZireviDU::DashboardRootState& state() { return frame_->services->state(); }

    static inline std::unique_ptr<Frame> frame_;
};

}  // namespace TestSupport
