#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace Com::Quenby::Ostral::Utility {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Saves and loads a value as an XML file. A type takes part by providing,
// found by argument-dependent lookup:
//   void to_xml(pugi::xml_node& parent, const T& value);   // appends its element
//   void from_xml(const pugi::xml_node& parent, T& value); // reads it back
class XmlUtil {
public:
    // Writes `data` to `filename`, replacing an existing file; returns data.
    template <class T>
    static const T& Seialize(const std::filesystem::path& filename, const T& data) {
        pugi::xml_document doc;
        auto decl = doc.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
        to_xml(doc, data);
        if (!doc.save_file(filename.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
            throw XmlError(filename.string() + ": cannot write");
        return data;
    }

    template <class T>
    static T Deserialize(const std::filesystem::path& filename) {
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_file(filename.c_str());
        if (!r) throw XmlError(filename.string() + ": " + r.description() + " at byte " + std::to_string(r.offset));
        T value{};
        from_xml(doc, value);
        return value;
    }
};

}  // namespace Com::Quenby::Ostral::Utility
