#pragma once
// Reads a substituted equation of the printed calculation sheet as a reviewer would redo it:
// the numbers as printed, each standing for every value that rounds to it, carried through
// the arithmetic as an interval. A printed result holds when it lies within one unit of its
// last digit of what the printed numbers allow.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kelvara::test {

struct Interval {
    double lo = 0, hi = 0;
};

class PrintedExpression {
  public:
    // nullopt when the text is not an expression of numbers this sheet writes.
    static std::optional<Interval> evaluate(const std::string& text) {
        PrintedExpression e(text);
        auto value = e.sum();
        e.blanks();
        if (!value || e.at_ != e.text_.size()) return std::nullopt;
        return value;
    }

    // "296.0" stands for 295.95 to 296.05; a whole number is exact.
    static Interval ofNumber(const std::string& digits) {
        const double v = std::stod(digits);
        const size_t point = digits.find('.');
        if (point == std::string::npos) return {v, v};
        const double half = 0.5 * std::pow(10.0, -double(digits.size() - point - 1));
        return {v - half, v + half};
    }

  private:
    explicit PrintedExpression(std::string text) : text_(std::move(text)) {}

    void blanks() {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool take(const std::string& token) {
        blanks();
        if (text_.compare(at_, token.size(), token) != 0) return false;
        at_ += token.size();
        return true;
    }
    static Interval span(std::initializer_list<double> values) {
        return {std::min(values), std::max(values)};
    }

    std::optional<Interval> sum() {
        auto left = product();
        while (left) {
            if (take("+")) {
                auto right = product();
                if (!right) return std::nullopt;
                left = Interval{left->lo + right->lo, left->hi + right->hi};
            } else if (take("-") || take("\u2212")) {
                auto right = product();
                if (!right) return std::nullopt;
                left = Interval{left->lo - right->hi, left->hi - right->lo};
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<Interval> product() {
        auto left = power();
        while (left) {
            if (take("\u00D7")) {
                auto r = power();
                if (!r) return std::nullopt;
                left = span({left->lo * r->lo, left->lo * r->hi, left->hi * r->lo, left->hi * r->hi});
            } else if (take("/")) {
                auto r = power();
                if (!r || (r->lo <= 0 && r->hi >= 0)) return std::nullopt;
                left = span({left->lo / r->lo, left->lo / r->hi, left->hi / r->lo, left->hi / r->hi});
            } else {
                break;
            }
        }
        return left;
    }
    std::optional<Interval> power() {
        auto base = unary();
        if (!base || !take("^")) return base;
        auto exponent = unary();
        if (!exponent) return std::nullopt;
        auto p = [](double b, double x) { return std::pow(b, x); };
        Interval out = span({p(base->lo, exponent->lo), p(base->lo, exponent->hi), p(base->hi, exponent->lo),
                             p(base->hi, exponent->hi)});
        if (base->lo < 0 && base->hi > 0) out.lo = std::min(out.lo, 0.0);
        return out;
    }
    std::optional<Interval> unary() {
        if (take("-") || take("\u2212")) {
            auto v = unary();
            if (!v) return std::nullopt;
            return Interval{-v->hi, -v->lo};
        }
        return primary();
    }
    // A function of one increasing argument, or of two.
    std::optional<Interval> call(const std::string& name) {
        auto a = sum();
        if (!a) return std::nullopt;
        if (name == "max" || name == "min") {
            if (!take(",")) return std::nullopt;
            auto b = sum();
            if (!b || !take(")")) return std::nullopt;
            if (name == "max") return Interval{std::max(a->lo, b->lo), std::max(a->hi, b->hi)};
            return Interval{std::min(a->lo, b->lo), std::min(a->hi, b->hi)};
        }
        if (!take(")")) return std::nullopt;
        if (name == "abs") {
            if (a->lo >= 0) return a;
            if (a->hi <= 0) return Interval{-a->hi, -a->lo};
            return Interval{0, std::max(-a->lo, a->hi)};
        }
        double (*f)(double) = name == "exp"     ? static_cast<double (*)(double)>(std::exp)
                              : name == "ln"    ? static_cast<double (*)(double)>(std::log)
                              : name == "log10" ? static_cast<double (*)(double)>(std::log10)
                                                : static_cast<double (*)(double)>(std::sqrt);
        // A printed 0.0 may stand for a little below 0: the root and logarithm start at 0 there.
        const double from = name == "exp" ? a->lo : std::max(a->lo, 0.0);
        return Interval{f(from), f(std::max(a->hi, from))};
    }
    std::optional<Interval> primary() {
        blanks();
        if (take("(")) {
            auto inner = sum();
            if (!inner || !take(")")) return std::nullopt;
            return inner;
        }
        for (const std::string name : {"exp", "ln", "log10", "abs", "max", "min", "\u221A"})
            if (take(name + "(")) return call(name == "\u221A" ? "sqrt" : name);
        const size_t start = at_;
        while (at_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
            ++at_;
        if (at_ == start) return std::nullopt;
        return ofNumber(text_.substr(start, at_ - start));
    }

    std::string text_;
    size_t at_ = 0;
};

// Every "… = substituted = result" of a sheet's text, lines joined: the substituted part is
// the one between two " = " made only of numbers, operators and functions.
struct PrintedStep {
    std::string substituted;
    std::string result; // the number printed after it
    Interval recomputed;
};

inline std::vector<PrintedStep> printedSteps(const std::string& text) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(" = ", from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 3;
    }
    std::vector<PrintedStep> steps;
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.find_first_of("0123456789") == std::string::npos) continue;
        // A lone number; a minus sign may be the only operator ("32.0 \u2212 1.0").
        if (part.find_first_of("+-\u00D7/^(") == std::string::npos && part.find("\u2212") == std::string::npos)
            continue;
        auto value = PrintedExpression::evaluate(part);
        if (!value) continue;
        const std::string& next = parts[i + 1];
        // A result may begin with a minus sign, printed as such or as a hyphen.
        const std::string minus = "\u2212";
        const size_t sign = next.rfind(minus, 0) == 0 ? minus.size() : next.rfind('-', 0) == 0 ? 1 : 0;
        size_t end = sign;
        while (end < next.size() && (std::isdigit(static_cast<unsigned char>(next[end])) || next[end] == '.'))
            ++end;
        if (end == sign) continue;
        std::string result = sign ? "-" : "";
        result += next.substr(sign, end - sign);
        steps.push_back({part, result, *value});
    }
    return steps;
}

// The printed result lies within one unit of its last digit of the recomputed interval.
inline bool holds(const PrintedStep& step) {
    const Interval printed = PrintedExpression::ofNumber(step.result);
    const double unit = printed.hi > printed.lo ? printed.hi - printed.lo : 1;
    const double value = (printed.lo + printed.hi) / 2;
    const double slack = unit + 1e-9 * std::abs(value);
    return value >= step.recomputed.lo - slack && value <= step.recomputed.hi + slack;
}

} // namespace kelvara::test
