#pragma once
// common/: small things every part of the core uses (results, program files, version).
// Failures travel as values: a result holds either its value or the description
// text that the window handling it will show to the user.
#include <optional>
#include <string>
#include <utility>

namespace kelvara {

struct Failure {
    std::string description;
};

template <class T> class Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.description)) {}
    // A value made in place, for results too large to move about cheaply.
    explicit Result(std::in_place_t) : value_(std::in_place) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

  private:
    std::optional<T> value_;
    std::string error_;
};

// A result that carries no value: success, or a failure with its description.
class Status {
  public:
    Status() = default;
    Status(Failure failure) : error_(std::move(failure.description)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

  private:
    std::string error_;
    bool failed_ = false;
};

} // namespace kelvara
