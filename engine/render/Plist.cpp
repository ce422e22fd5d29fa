/*
 * Turns property-list XML into a tree of PlistValue and reads numbers out of brace-style text.
 * parsePlist loads the document with pugixml and passes the first element inside the plist root to
 * convert, which recurses through dicts and arrays and builds values with the make functions.
 * Malformed structure fails with a reason, while the readers on a finished value are lenient and
 * return the caller's fallback. The tree owns its text, so it outlives the XML document.
 */
#include "engine/render/Plist.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace engine {

PlistValue PlistValue::makeString(std::string text)
{
    PlistValue v;
    v._type = Type::String;
    v._text = std::move(text);
    return v;
}

PlistValue PlistValue::makeNumber(Type type, double number)
{
    PlistValue v;
    v._type = type;
    v._number = number;
    return v;
}

PlistValue PlistValue::makeBoolean(bool value)
{
    PlistValue v;
    v._type = Type::Boolean;
    v._number = value ? 1.0 : 0.0;
    return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items)
{
    PlistValue v;
    v._type = Type::Array;
    v._items = std::move(items);
    return v;
}

PlistValue PlistValue::makeDict(std::vector<Entry> entries)
{
    PlistValue v;
    v._type = Type::Dict;
    v._entries = std::move(entries);
    return v;
}

// Searches in stored order, so the first of two equal keys wins. A value that is not a dict has no
// entries and gives null. The pointer refers into this value and lasts no longer than it does.
const PlistValue* PlistValue::find(std::string_view key) const
{
    for (const Entry& entry : _entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

std::string PlistValue::asString(const std::string& fallback) const
{
    switch (_type) {
        case Type::String:
            return _text;
        case Type::Integer:
        case Type::Real: {
            char buffer[64];
            // This format keeps six significant digits: 0.5 gives "0.5", but 1234567 gives
            // "1.23457e+06".
            std::snprintf(buffer, sizeof buffer, "%g", _number);
            return buffer;
        }
        case Type::Boolean:
            return _number != 0.0 ? "true" : "false";
        default:
            return fallback;
    }
}

double PlistValue::asDouble(double fallback) const
{
    switch (_type) {
        case Type::Integer:
        case Type::Real:
        case Type::Boolean:
            return _number;
        case Type::String: {
            const char* begin = _text.c_str();
            char* end = nullptr;
            const double parsed = std::strtod(begin, &end);
            // A leading number is enough: "12px" gives 12, while "abc" consumes nothing and gives
            // the fallback.
            return end == begin ? fallback : parsed;
        }
        default:
            return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const
{
    if (_type == Type::String) {
        if (_text == "true" || _text == "YES") {
            return true;
        }
        if (_text == "false" || _text == "NO") {
            return false;
        }
    }
    // Other text is read as a number: "1" is true, "0" is false, and "maybe" comes back as the
    // fallback.
    return asDouble(fallback ? 1.0 : 0.0) != 0.0;
}

// The fallback covers both a missing key and a value that cannot be converted, such as an array.
// The lookups below follow the same pattern.
std::string PlistValue::stringFor(std::string_view key, const std::string& fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : fallback;
}

float PlistValue::floatFor(std::string_view key, float fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asFloat(fallback) : fallback;
}

int PlistValue::intFor(std::string_view key, int fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asInt(fallback) : fallback;
}

bool PlistValue::boolFor(std::string_view key, bool fallback) const
{
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

namespace {

// The top value is depth 0, so 65 nested levels pass and the next one fails. The limit bounds the
// recursion and with it the stack.
constexpr int kMaxDepth = 64;

// Assigns out only on success. On failure the innermost call sets the error and its callers pass
// false up unchanged.
bool convert(const pugi::xml_node& node, PlistValue& out, int depth, std::string& error)
{
    if (depth > kMaxDepth) {
        error = "nesting too deep";
        return false;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        std::vector<PlistValue::Entry> entries;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0) {
                error = std::string("expected <key> in <dict>, found <") + child.name() + ">";
                return false;
            }
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) {
                valueNode = valueNode.next_sibling();
            }
            if (!valueNode) {
                error = std::string("key \"") + child.text().get() + "\" has no value";
                return false;
            }
            PlistValue value;
            if (!convert(valueNode, value, depth + 1, error)) {
                return false;
            }
            entries.emplace_back(child.text().get(), std::move(value));
            // Jumps to the value just read, so the loop's own step moves on to the next key;
            // otherwise the value would be taken for a key and rejected.
            child = valueNode;
        }
        out = PlistValue::makeDict(std::move(entries));
    } else if (std::strcmp(name, "array") == 0) {
        std::vector<PlistValue> items;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            PlistValue value;
            if (!convert(child, value, depth + 1, error)) {
                return false;
            }
            items.push_back(std::move(value));
        }
        out = PlistValue::makeArray(std::move(items));
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
        // Data stays as its encoded text and dates stay as written; decoding is left to whoever
        // reads the value.
        out = PlistValue::makeString(node.text().get());
    } else if (std::strcmp(name, "integer") == 0) {
        // Empty or non-numeric text reads as 0 here, so such an element loads as 0 rather than
        // failing the parse.
        out = PlistValue::makeNumber(PlistValue::Type::Integer, node.text().as_double());
    } else if (std::strcmp(name, "real") == 0) {
        out = PlistValue::makeNumber(PlistValue::Type::Real, node.text().as_double());
    } else if (std::strcmp(name, "true") == 0) {
        out = PlistValue::makeBoolean(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = PlistValue::makeBoolean(false);
    } else {
        error = std::string("unknown element <") + name + ">";
        return false;
    }
    return true;
}

// Reads up to `count` numbers from text such as "{{1,2},{3,4}}", ignoring the braces.
int readNumbers(std::string_view text, float* numbers, int count)
{
    int found = 0;
    // strtof needs a terminating null, which a string_view does not promise.
    std::string buffer(text);
    const char* p = buffer.c_str();
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot is no number. Stepping over it keeps the loop moving, so "{-,3}"
            // yields just 3.
            if (end == p) {
                ++p;
                continue;
            }
            numbers[found++] = value;
            p = end;
        } else {
            ++p;
        }
    }
    return found;
}

}  // namespace

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error)
{
    std::string reason;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
    if (!result) {
        reason = std::string("not XML (") + result.description() + ")";
    } else {
        pugi::xml_node root = document.child("plist");
        pugi::xml_node top = root ? root.first_child() : pugi::xml_node();
        while (top && top.type() != pugi::node_element) {
            top = top.next_sibling();
        }
        if (!top) {
            reason = "no <plist> element with a value";
        } else {
            PlistValue value;
            if (convert(top, value, 0, reason)) {
                return value;
            }
        }
    }
    // Reached only on failure; a successful parse returns earlier and leaves the caller's string
    // untouched.
    if (error) {
        *error = reason;
    }
    return std::nullopt;
}

Vec2 parseVec2String(std::string_view text)
{
    // Missing numbers stay 0: "{5}" gives (5, 0), and text without numbers gives (0, 0).
    float n[2] = {0.0f, 0.0f};
    readNumbers(text, n, 2);
    return {n[0], n[1]};
}

Size parseSizeString(std::string_view text)
{
    const Vec2 v = parseVec2String(text);
    return {v.x, v.y};
}

Rect parseRectString(std::string_view text)
{
    // "{{10,20},{30,40}}" fills these in order as x, y, width and height; too few numbers leave
    // the rest at 0.
    float n[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    readNumbers(text, n, 4);
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace engine
