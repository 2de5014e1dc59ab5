#pragma once

#include "CleanerCore/Model/RecordFields.h"

#include <memory>
#include <optional>
#include <utility>

namespace CleanerCore {

// An optional value kept out of line: the record that holds it pays a pointer's width, and the
// value's room only when there is one. Meant for a large field that is mostly absent in a record
// kept by the hundred thousand, such as a scan's candidates. It reads like std::optional and
// copies its value; it turns into a std::optional where one is asked for.
template <typename T>
class BoxedOptional {
public:
    BoxedOptional() = default;
    BoxedOptional(std::nullopt_t) {}
    BoxedOptional(const T& value) : value_(std::make_unique<T>(value)) {}
    BoxedOptional(T&& value) : value_(std::make_unique<T>(std::move(value))) {}
    BoxedOptional(const std::optional<T>& value) : value_(value ? std::make_unique<T>(*value) : nullptr) {}
    BoxedOptional(std::optional<T>&& value) : value_(value ? std::make_unique<T>(std::move(*value)) : nullptr) {}
    BoxedOptional(const BoxedOptional& other) : value_(other ? std::make_unique<T>(*other) : nullptr) {}
    BoxedOptional(BoxedOptional&&) noexcept = default;
    BoxedOptional& operator=(const BoxedOptional& other)
    {
        if (this != &other)
            value_ = other ? std::make_unique<T>(*other) : nullptr;
        return *this;
    }
    BoxedOptional& operator=(BoxedOptional&&) noexcept = default;
    ~BoxedOptional() = default;

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return value_.get(); }
    T* operator->() { return value_.get(); }
    const T& value() const
    {
        if (!value_)
            throw std::bad_optional_access();
        return *value_;
    }
    void reset() { value_.reset(); }

    operator std::optional<T>() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }

    friend bool operator==(const BoxedOptional& a, const BoxedOptional& b)
    {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }
    friend bool operator==(const BoxedOptional& a, std::nullopt_t) { return !a; }
    friend bool operator==(const BoxedOptional& a, const T& b) { return a && *a == b; }
    friend bool operator==(const BoxedOptional& a, const std::optional<T>& b)
    {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }

private:
    std::unique_ptr<T> value_;
};

// Equal and hashed as the std::optional of the same value would be.
template <typename T>
bool sameValue(const BoxedOptional<T>& a, const BoxedOptional<T>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameValue(*a, *b);
}

template <typename T>
std::size_t hashValue(const BoxedOptional<T>& value)
{
    return value ? hashValue(*value) + 1 : 0;
}

}  // namespace CleanerCore
