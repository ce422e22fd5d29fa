#pragma once

#include <string>

// Whole text files in the engine's writable directory, every step logged.
class PelkoFileUtils {
public:
    PelkoFileUtils() = delete;

    // Empty when the file cannot be read.
    static std::string getFileByName(const std::string& name);
    // Creates or truncates the file.
    static void saveFile(const char* content, const std::string& name);
};
