#pragma once

#include <string>
#include <vector>

namespace orvgames {

// Checks an unpacked package file by file for what each file is, before anything of it is
// adopted: the game reads these files from the front of its search paths, so one bad file
// would break a screen for every later launch.
//
// - names are plain relative paths of letters, digits and ". _-@+ ";
// - a sprite sheet (.plist with frames) parses and every frame lies inside its picture, and a
//   picture that replaces one a sheet of the game uses still holds every frame of that sheet
//   (at twice the size for a picture of the "2x" folder);
// - a particle description (.plist with maxParticles) parses with its values in range, and its
//   picture is embedded or found and decodes;
// - pictures decode within the picture limits; fonts are whole TrueType or OpenType files;
//   MP3 sounds decode and WAV sounds have a sound format and their samples;
// - the game reads no other kind of file, so those pass.
//
// `packageDirectory` ends with '/'; `lowerDirectories` (each ending with '/') are where the game
// finds what the package does not hold, front first. Any thread.
class ORVPackageCheck {
public:
    ORVPackageCheck(std::string packageDirectory, std::vector<std::string> lowerDirectories);

    // False with the first reason in `whyNot` ("file: reason").
    bool check(std::string* whyNot) const;

    // One file's check by its relative name, as check() does it.
    bool checkFile(const std::string& name, std::string* whyNot) const;
    // The same for a file at `path` that will be adopted as `name` (a lone download).
    bool checkFileAt(const std::string& path, const std::string& name, std::string* whyNot) const;

private:
    // The first place `name` is found, the package first; "" when nowhere.
    std::string resolve(const std::string& name) const;
    bool inPackage(const std::string& name) const;
    bool checkPlist(const std::string& path, const std::string& name, std::string* whyNot) const;
    bool checkParticles(const std::string& name, const std::string& text, std::string* whyNot) const;
    // Every sheet of the package or below it that uses a picture of the package, against its picture.
    bool checkSheetsAgainstPictures(std::string* whyNot) const;
    bool checkSheet(const std::string& sheetName, std::string* whyNot) const;

    std::string _package;
    std::vector<std::string> _lower;
};

}  // namespace orvgames
