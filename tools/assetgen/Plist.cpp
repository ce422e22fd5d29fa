/*
 * Builds an XML property list in a pugixml tree and turns it into UTF-8 bytes. PlistDict objects
 * are light handles on nodes that the PlistDocument owns, so they work only while it lives.
 */
#include "tools/assetgen/Plist.h"

#include <charconv>
#include <sstream>

namespace assetgen {

// A property list ties a key to its value by position alone, so the value element has to be
// appended directly after this call.
void PlistDict::addKey(const std::string& key)
{
    _node.append_child("key").text().set(key.c_str());
}

PlistDict PlistDict::addDict(const std::string& key)
{
    addKey(key);
    return PlistDict(_node.append_child("dict"));
}

void PlistDict::addString(const std::string& key, const std::string& value)
{
    addKey(key);
    _node.append_child("string").text().set(value.c_str());
}

void PlistDict::addInteger(const std::string& key, long value)
{
    addKey(key);
    _node.append_child("integer").text().set(std::to_string(value).c_str());
}

void PlistDict::addReal(const std::string& key, double value)
{
    addKey(key);
    // The shortest form of a double takes at most 24 characters, so 32 leaves room for the
    // terminator, which to_chars does not write. The locale plays no part: 0.5 is "0.5"
    // everywhere.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    _node.append_child("real").text().set(text);
}

void PlistDict::addBool(const std::string& key, bool value)
{
    addKey(key);
    // The element's name is the value; it has no text.
    _node.append_child(value ? "true" : "false");
}

// PlistDict has no default constructor, so the root starts on an empty node and is replaced once
// the tree exists.
PlistDocument::PlistDocument() : _root(pugi::xml_node())
{
    pugi::xml_node declaration = _document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = _document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    _root = PlistDict(plist.append_child("dict"));
}

Bytes PlistDocument::toBytes() const
{
    std::ostringstream out;
    _document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string text = out.str();
    return Bytes(text.begin(), text.end());
}

std::string pointString(int x, int y)
{
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

std::string rectString(int x, int y, int w, int h)
{
    return "{" + pointString(x, y) + "," + pointString(w, h) + "}";
}

}  // namespace assetgen
