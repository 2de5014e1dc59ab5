/*
 * Checks a mailbox that takes stamped values from another thread and hands the newest to a
 * callback when the Qt event loop runs. Posts made before the loop gets its turn collapse into one
 * delivery.
 */
#include "ZireviDU/State/Concurrency/NewestValueMailbox.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Mailbox = ZireviDU::NewestValueMailbox<int>;

TEST(NewestValueMailbox, DeliversOnlyTheNewestValueThroughOneQueuedDrain)
{
    std::vector<int> delivered;
    auto mailbox = Mailbox::make([&](int value) { delivered.push_back(value); });
    std::thread producer([&] {
        for (int i = 1; i <= 10'000; ++i)
            mailbox->post(i, static_cast<std::uint64_t>(i));
    });
    producer.join();
    // The producer has already ended, so all 10'000 posts precede this first chance to deliver.
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, std::vector<int>{10'000});
}

TEST(NewestValueMailbox, DropsOlderStampsAndEverythingAfterClose)
{
    std::vector<int> delivered;
    auto mailbox = Mailbox::make([&](int value) { delivered.push_back(value); });
    mailbox->post(5, 5);
    mailbox->post(4, 4);  // lost a race: older than what is held
    mailbox->close();
    mailbox->post(6, 6);
    // Closing refuses new posts but keeps the held value: 4 lost by its stamp, 6 came too late,
    // and 5 can still be taken by hand.
    EXPECT_EQ(mailbox->take(), std::optional<int>(5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty());

    auto detached = Mailbox::make([&](int value) { delivered.push_back(value); });
    detached->post(1, 1);
    detached->detach();
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty());
}
