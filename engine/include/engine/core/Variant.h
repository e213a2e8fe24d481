#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace eng {

// A small dynamic value: node metadata and other loosely typed data.
class Variant {
public:
    enum class Type { Nil, Bool, Int, Real, String, Vec2, Color, List };
    using List = std::vector<Variant>;

    Variant() = default;
    Variant(bool b) : v_(b) {}
    Variant(int i) : v_(int64_t{i}) {}
    Variant(int64_t i) : v_(i) {}
    Variant(double d) : v_(d) {}
    Variant(float f) : v_(double{f}) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(Vec2 p) : v_(p) {}
    Variant(Color c) : v_(c) {}
    Variant(List l) : v_(std::move(l)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool is_nil() const { return type() == Type::Nil; }
    bool is_number() const { return type() == Type::Int || type() == Type::Real; }

    // Readers with a default for a value of another type. Int and Real convert to each other.
    bool to_bool(bool def = false) const;
    int64_t to_int(int64_t def = 0) const;
    double to_real(double def = 0.0) const;
    std::string to_string(const std::string& def = {}) const;
    Vec2 to_vec2(Vec2 def = {}) const;
    Color to_color(Color def = {}) const;
    const List* as_list() const { return std::get_if<List>(&v_); }

    bool operator==(const Variant& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Vec2, Color, List> v_;
};

}  // namespace eng
