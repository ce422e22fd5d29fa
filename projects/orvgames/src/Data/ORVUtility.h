#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvgames {

// Static helpers shared by the kit: the settings store's scrambler, Base64, dates, random
// integers and text splitting.
//
// Scrambled and decoded results are returned as owned strings. A "text" argument given as
// const char* is read up to its first zero byte, and a result described as text is cut at its
// first zero byte, as zero-terminated text would be.
class ORVUtility {
public:
    ORVUtility() = delete;

    // Byte i of the text XOR ((i + key) mod 127), then Base64. The key is taken as an unsigned byte.
    static std::string simpleEncrypt(const char* text, char key);
    // Base64-decodes, then undoes the XOR; not-Base64 input decodes as far as it is Base64.
    static std::string simpleDecrypt(const char* text, char key);
    // The same with modulus 255.
    static std::string simpleEncrypt255(const char* text, char key);
    static std::string simpleDecrypt255(const char* text, char key);

    // XOR with the key text repeated from its first byte, then Base64. An empty key XORs nothing.
    static std::string encrypt(std::string_view bytes, std::string_view key);
    // Base64-decodes, then XORs with the key text repeated; every decoded byte is kept.
    static std::string decrypt(const std::string& base64, std::string_view key);

    // Adds 1 to / subtracts 1 from every byte, wrapping.
    static std::string simpleEncrypt2(std::string text);
    static std::string simpleDecrypt2(std::string text);

    // Standard alphabet, "=" padding, no line breaks.
    static std::string base64Encode(std::string_view bytes);
    // Reads up to the first character outside the alphabet ("=" included) and returns every
    // byte decoded from the characters before it.
    static std::string base64Decode(std::string_view text);

    // Today's local date, "%d-%02d-%02d": 2024-03-05.
    static std::string getCurrentDate();
    // A whole number in [min(a, b), max(a, b)] from the C library's 48-bit generator.
    static int randomNumber(int a, int b);

    // Removes leading and trailing spaces (only ' ').
    static void trim(std::string& text);
    static bool beginWith(const std::string& text, const std::string& prefix);
    static bool endWith(const std::string& text, const std::string& suffix);
    // Appends the pieces between occurrences of the delimiter, the piece after the last one
    // included ("a,,b" gives "a", "", "b"). The search resumes one character after each
    // occurrence, so the delimiter is meant to be one character; an empty one splits nothing.
    static void split(const std::string& text, const std::string& delimiter, std::vector<std::string>* pieces);
    // The same, each piece read as a float the way a text input stream reads it (0 when none).
    static void split(const std::string& text, const std::string& delimiter, std::vector<float>* numbers);

    // Drops every entry of `first` that names an installed application, together with the entry
    // at the same place in `second` when there is one.
    static void removeInstalledAppFrom2vector(std::vector<std::string>& first, std::vector<std::string>& second);
};

}  // namespace orvgames
