#pragma once
// Placeholder formatting for log lines: Format("area {0} currentArea {1}", a, b).
// Kept small on purpose: the browser toolchain's C++ library has no std::format.
#include <sstream>
#include <string>
#include <vector>

namespace engine {

namespace detail {
template <class T>
std::string ToText(const T& value) {
    std::ostringstream out;
    if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "True" : "False");
    } else {
        out << value;
    }
    return out.str();
}
std::string FormatArgs(const std::string& pattern, const std::vector<std::string>& args);
}  // namespace detail

// Replaces {0}, {1}, ... with the arguments; an index with no argument stays as written.
template <class... Args>
std::string Format(const std::string& pattern, const Args&... args) {
    return detail::FormatArgs(pattern, {detail::ToText(args)...});
}

}  // namespace engine
