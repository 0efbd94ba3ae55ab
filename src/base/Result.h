#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace orvex {

// What kind of trouble a failure is, for callers that react to it or word it themselves;
// the message says the rest.
enum class ErrorKind {
    Generic,           // no kind of its own
    BadData,           // a file that is not what it claims to be: a malformed font or archive
    DoesNotFit,        // the data cannot be stored in the format (a value or size out of range)
    NotInScript,       // a font whose characters have no code in the script it is read through
    NotFound,          // a file or folder that does not exist (or no longer does)
    PermissionDenied,  // the system refused access
    NoSpace,           // the disk (or this process's file size limit) is full
    NameTooLong,       // a file name longer than the file system allows
    NotAFile,          // a folder, pipe or device where a regular file was expected
    Busy,              // another program is saving into the same file
    Changed,           // another program changed or replaced the file while it was worked on
    Io,                // any other failure of the system
};

// Stops the program when a result is used as what it is not, as GlyphTable stops on a code
// outside its range: reading on would use a value that was never made.
[[noreturn]] inline void StopOnMisuse(const char* what) {
    std::fprintf(stderr, "Result: %s\n", what);
    std::abort();
}

// A failure: its kind and a message written to be shown to the user. There is no successful
// Failure; only code that failed makes one.
class Failure {
public:
    Failure(ErrorKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    ErrorKind kind() const { return kind_; }
    const std::string& message() const { return message_; }

private:
    ErrorKind kind_;
    std::string message_;
};

// Outcome of an operation that gives no value: success, or a Failure.
class Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)) {}
    static Status Fail(std::string message) {
        return Status(Failure(ErrorKind::Generic, std::move(message)));
    }
    static Status Fail(ErrorKind kind, std::string message) {
        return Status(Failure(kind, std::move(message)));
    }

    bool ok() const { return !failure_; }
    explicit operator bool() const { return ok(); }
    // The failure's message; empty on success.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : failure_->message();
    }
    // The failure itself, to hand on; stops the program on success.
    const Failure& failure() const {
        if (ok()) StopOnMisuse("failure() of a success");
        return *failure_;
    }
    ErrorKind kind() const { return failure().kind(); }

private:
    // None on success, which makes no message: checks that pass are made by the thousand.
    std::optional<Failure> failure_;
};

// A value, or the Failure that kept it from being made. A failed result never carries a
// partial value, and value() of a failure stops the program.
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}
    static Result Fail(std::string message) {
        return Result(Failure(ErrorKind::Generic, std::move(message)));
    }
    static Result Fail(ErrorKind kind, std::string message) {
        return Result(Failure(kind, std::move(message)));
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // The failure's message; empty on success.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message();
    }
    const Failure& failure() const {
        if (ok()) StopOnMisuse("failure() of a value");
        return std::get<1>(state_);
    }
    ErrorKind kind() const { return failure().kind(); }

    T& value() & { return Checked(); }
    const T& value() const& { return const_cast<Result*>(this)->Checked(); }
    T&& value() && { return std::move(Checked()); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &const_cast<Result*>(this)->Checked(); }
    Status status() const { return ok() ? Status() : Status(failure()); }

private:
    T& Checked() {
        if (!ok()) StopOnMisuse("value() of a failure");
        return std::get<0>(state_);
    }
    std::variant<T, Failure> state_;
};

}  // namespace orvex
