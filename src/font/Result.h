#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orvex {

// Outcome of an operation that can fail: either nothing (success) or a
// message that says what went wrong, written to be shown to the user.
class Status {
public:
    Status() = default;
    static Status Failure(std::string message) { return Status(std::move(message), true); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    Status(std::string message, bool failed) : error_(std::move(message)), failed_(failed) {}
    std::string error_;
    bool failed_ = false;
};

// A value, or the message of the failure that kept it from being made.
// A failed result never carries a partial value.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : error_(failure.error()) {}
    static Result Failure(std::string message) {
        return Result(Status::Failure(std::move(message)));
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    Status status() const { return ok() ? Status() : Status::Failure(error_); }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace orvex
