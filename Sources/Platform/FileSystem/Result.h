#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Platform {

// An operating-system failure: the errno value and the platform's description of it.
struct SystemError {
    int code = 0;

    std::string description() const;
    friend bool operator==(const SystemError&, const SystemError&) = default;
};

// Either a value or the SystemError that prevented it.
template <typename T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(SystemError error) : state_(error) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    SystemError error() const { return ok() ? SystemError{} : std::get<SystemError>(state_); }

private:
    std::variant<T, SystemError> state_;
};

struct Done {};
using Status = Result<Done>;

inline Status success()
{
    return Done{};
}

}  // namespace Platform
