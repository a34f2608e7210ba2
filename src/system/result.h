// What an operation that can fail hands back: success (with its value), or why it failed.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sys {

// Why something failed, as one line for the user.
struct Failure {
    std::string reason;
};

// Success, or the reason it failed.
class [[nodiscard]] Status {
  public:
    static Status success() { return Status(); }
    Status(Failure failure) : reason_(std::move(failure.reason)) {}  // NOLINT: a failure is one

    bool ok() const { return !reason_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only for a failed status.
    const std::string& reason() const { return *reason_; }

  private:
    Status() = default;
    std::optional<std::string> reason_;
};

// A value, or the reason there is none.
template <typename Value>
class [[nodiscard]] Result {
  public:
    Result(Value value) : state_(std::move(value)) {}        // NOLINT: a value is a success
    Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT: a failure is one

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only for a success (std::bad_variant_access otherwise).
    Value& value() { return std::get<0>(state_); }
    const Value& value() const { return std::get<0>(state_); }
    Value* operator->() { return &value(); }
    const Value* operator->() const { return &value(); }
    // Only for a failure.
    const std::string& reason() const { return std::get<1>(state_).reason; }
    Status status() const { return ok() ? Status::success() : Status(Failure{reason()}); }

  private:
    std::variant<Value, Failure> state_;
};

}  // namespace sys
