#include "Support/PrivateSessionBus.h"

#include <QDBusConnectionInterface>
#include <gtest/gtest.h>

TEST(PrivateSessionBus, TwoConnectionsSeeEachOthersNames)
{
    PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection service = bus.connection();
    QDBusConnection client = bus.connection();
    ASSERT_TRUE(service.isConnected());
    ASSERT_TRUE(service.registerService(QStringLiteral("org.example.Double")));
    EXPECT_TRUE(client.interface()->isServiceRegistered(QStringLiteral("org.example.Double")).value());
}
