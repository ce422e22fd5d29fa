#pragma once

#include <pugixml.hpp>

#include <string>

#include "tools/assetgen/Encode.h"

namespace assetgen {

// One <dict> of an XML property list being written; keys keep the order they are added in.
class PlistDict {
public:
    explicit PlistDict(pugi::xml_node node) : _node(node) {}

    PlistDict addDict(const std::string& key);
    void addString(const std::string& key, const std::string& value);
    void addInteger(const std::string& key, long value);
    // Written in the shortest form that reads back to the same double.
    void addReal(const std::string& key, double value);
    void addBool(const std::string& key, bool value);

private:
    void addKey(const std::string& key);

    pugi::xml_node _node;
};

// A property list whose top level is a dict.
class PlistDocument {
public:
    PlistDocument();
    PlistDict root() { return _root; }
    Bytes toBytes() const;

private:
    pugi::xml_document _document;
    PlistDict _root;
};

// "{x,y}" and "{{x,y},{w,h}}", the geometry strings of sprite sheets.
std::string pointString(int x, int y);
std::string rectString(int x, int y, int w, int h);

}  // namespace assetgen
