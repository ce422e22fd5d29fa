#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"

namespace engine {

// One value of an XML property list: the format of sprite sheets and particle descriptions.
class PlistValue {
public:
    enum class Type { Null, String, Integer, Real, Boolean, Array, Dict };
    using Entry = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string text);
    static PlistValue makeNumber(Type type, double number);
    static PlistValue makeBoolean(bool value);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeDict(std::vector<Entry> entries);

    Type getType() const { return _type; }
    bool isDict() const { return _type == Type::Dict; }

    // The value under `key` of a dict, or null when absent or not a dict.
    const PlistValue* find(std::string_view key) const;

    // Lenient readers: numbers, booleans and numeric strings convert into each other,
    // anything else gives the fallback.
    std::string asString(const std::string& fallback = "") const;
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const { return static_cast<float>(asDouble(fallback)); }
    int asInt(int fallback = 0) const { return static_cast<int>(asDouble(fallback)); }
    bool asBool(bool fallback = false) const;

    // Entries in file order (dicts); empty for other types.
    const std::vector<Entry>& entries() const { return _entries; }
    const std::vector<PlistValue>& items() const { return _items; }

    // Shorthands for reading a dict's members.
    std::string stringFor(std::string_view key, const std::string& fallback = "") const;
    float floatFor(std::string_view key, float fallback = 0.0f) const;
    int intFor(std::string_view key, int fallback = 0) const;
    bool boolFor(std::string_view key, bool fallback = false) const;

private:
    Type _type = Type::Null;
    std::string _text;
    double _number = 0.0;
    std::vector<PlistValue> _items;
    std::vector<Entry> _entries;
};

// Parses an XML property list; on failure returns nothing and puts the reason in `error`.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error);

// The geometry strings of sprite sheets: "{x,y}" and "{{x,y},{w,h}}". Missing numbers read as 0.
Vec2 parseVec2String(std::string_view text);
Size parseSizeString(std::string_view text);
Rect parseRectString(std::string_view text);

}  // namespace engine
