/*
 * Checks that the model reads the volume off the test's thread, drops a refresh made while a read
 * is under way and announces the result with a signal.
 */
#include "FakeReliefSystem.h"

#include "ZireviDU/State/System/DiskCapacityModel.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>

namespace ZireviDUStateTests {
namespace {

using ZireviDU::DiskCapacityModel;
using ZireviDU::DiskCapacitySnapshot;

TEST(DiskCapacityModel, ReadsOnAWorkerOneReadAtATime)
{
    auto gate = std::make_shared<Gate>();
    auto reads = std::make_shared<std::atomic<int>>(0);
    // The reader shares ownership of the gate and the counter, so both last as long as the model's
    // copy of it.
    DiskCapacityModel model([gate, reads] {
        ++*reads;
        gate->wait();
        return DiskCapacitySnapshot{500, 40};
    });
    QSignalSpy changed(&model, &DiskCapacityModel::capacityChanged);

    model.refresh();
    EXPECT_TRUE(model.isReading()) << "the window goes on while the volume is read";
    model.refresh();  // dropped
    // The read is still held at the gate, so the capacity must be the default one.
    EXPECT_EQ(model.capacity(), DiskCapacitySnapshot{});
    gate->open();
    ASSERT_TRUE(changed.wait());
    EXPECT_EQ(model.capacity(), (DiskCapacitySnapshot{500, 40}));
    EXPECT_FALSE(model.isReading());
    EXPECT_EQ(reads->load(), 1);
}

}  // namespace
}  // namespace ZireviDUStateTests
