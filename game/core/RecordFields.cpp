/*
 * Copies members of a JSON object into typed fields, checking each value before it is converted.
 * The Read overloads look the member up through Member and return early if it is absent, so a
 * default set beforehand survives. The field is assigned after the checks, so it also keeps its
 * value when Read throws.
 */
#include "game/core/RecordFields.h"

#include <cmath>
#include <limits>

#include "game/core/RecordFieldError.h"

namespace Com::Quenby::Ostral::Utility {

// The pointer refers into object_, which is itself a reference, so the JSON object must outlive
// this reader. A member that is present but null gives a non-null pointer and is then refused by
// its type.
const nlohmann::json* RecordFields::Member(const char* name) const {
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

void RecordFields::Read(const char* name, std::int32_t& field) const {
    const auto* v = Member(name);
    if (!v) return;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // This test must precede is_number_integer, which is true for unsigned values too:
    // 18446744073709551615 read as int64 would become -1 and pass the range check.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
            throw RecordFieldError(name, v->dump() + " does not fit a 32-bit integer");
        field = static_cast<std::int32_t>(v->get<std::uint64_t>());
    } else if (v->is_number_integer()) {
        const auto n = v->get<std::int64_t>();
        if (n < lo || n > hi) throw RecordFieldError(name, v->dump() + " does not fit a 32-bit integer");
        field = static_cast<std::int32_t>(n);
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        // 3.0 is accepted as 3 and 3.5 is refused. NaN fails here too, as it is unequal to itself;
        // infinity gets through and is stopped by the range check.
        if (d != std::trunc(d)) throw RecordFieldError(name, v->dump() + " is not a whole number");
        if (d < lo || d > hi) throw RecordFieldError(name, v->dump() + " does not fit a 32-bit integer");
        field = static_cast<std::int32_t>(d);
    } else {
        throw RecordFieldError(name, std::string(v->type_name()) + " where a whole number belongs");
    }
}

void RecordFields::Read(const char* name, float& field) const {
    const auto* v = Member(name);
    if (!v) return;
    if (!v->is_number()) throw RecordFieldError(name, std::string(v->type_name()) + " where a number belongs");
    const double d = v->get<double>();
    // A finite double can still be too large: 1e39 is refused, since a float ends near 3.4e38.
    // Lost precision is accepted, so 0.1 is rounded.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        throw RecordFieldError(name, v->dump() + " does not fit a float");
    field = static_cast<float>(d);
}

void RecordFields::Read(const char* name, std::string& field) const {
    const auto* v = Member(name);
    if (!v) return;
    if (!v->is_string()) throw RecordFieldError(name, std::string(v->type_name()) + " where text belongs");
    field = v->get<std::string>();
}

}  // namespace Com::Quenby::Ostral::Utility
