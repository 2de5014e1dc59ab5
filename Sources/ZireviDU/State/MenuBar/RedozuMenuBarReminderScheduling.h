#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ZireviDU {

// Whether the desktop may show a notification now.
enum class RedozuNotificationAuthorization {
    authorized,
    denied,       // the user or the platform refuses notifications
    unavailable,  // nothing could show one right now (no notification server); not a refusal
};

// One reminder notification.
struct RedozuMenuBarNotificationRequest {
    std::string title;
    std::string body;
    // A notification with an identifier already shown replaces the earlier one.
    std::string identifier;
    bool isCritical = false;

    friend bool operator==(const RedozuMenuBarNotificationRequest&, const RedozuMenuBarNotificationRequest&) = default;
};

// The notification back end of the status model. Every call answers exactly once, on the
// thread that made it, through its handler; the handler may run later (the back end waits for
// the desktop) or, in simple back ends, before the call returns.
class RedozuMenuBarReminderScheduling {
public:
    using AuthorizationHandler = std::function<void(RedozuNotificationAuthorization)>;
    // No error on success; otherwise the error's description.
    using DeliveryHandler = std::function<void(std::optional<std::string> error)>;

    virtual ~RedozuMenuBarReminderScheduling() = default;

    // Whether notifications may be shown now; never asks the user.
    virtual void hasAuthorization(AuthorizationHandler done) = 0;
    // Asks for permission where the platform has a prompt.
    virtual void requestAuthorization(AuthorizationHandler done) = 0;
    virtual void deliver(const RedozuMenuBarNotificationRequest& request, DeliveryHandler done) = 0;
};

// The back end of a run that has no notifications at all: never authorized, and a delivery
// succeeds without showing anything.
class DisabledMenuBarReminderScheduler final : public RedozuMenuBarReminderScheduling {
public:
    void hasAuthorization(AuthorizationHandler done) override { done(RedozuNotificationAuthorization::denied); }
    void requestAuthorization(AuthorizationHandler done) override { done(RedozuNotificationAuthorization::denied); }
    void deliver(const RedozuMenuBarNotificationRequest&, DeliveryHandler done) override { done(std::nullopt); }
};

}  // namespace ZireviDU
