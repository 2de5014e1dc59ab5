/*
 * Checks the private bus helper in two ways: two connections to one bus share its names, and a bus
 * started without services offers none from the machine.
 */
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
    // The name was registered on the other connection, so a positive answer has to come from the
    // bus itself.
    EXPECT_TRUE(client.interface()->isServiceRegistered(QStringLiteral("org.example.Double")).value());
}

TEST(PrivateSessionBus, ABusWithoutServicesActivatesNothingInstalled)
{
    PrivateSessionBus bus(ServicesOnTheBus::none);
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection client = bus.connection();
    const QStringList activatable = client.interface()->activatableServiceNames().value();
    // The bus daemon lists its own name as activatable, so this single entry means that no service
    // files were found.
    EXPECT_EQ(activatable, QStringList{QStringLiteral("org.freedesktop.DBus")});
    EXPECT_FALSE(client.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")).value());
}
