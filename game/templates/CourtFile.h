// Reading one of the court files (resources/courts/*.txt): "key = value" lines, blank lines
// and lines starting with '#' skipped. Whatever cannot be read is reported in one line
// naming the file and the key (or the line), and the value it was meant for keeps what it had.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sk {

class Resources;

class CourtFile {
public:
    using Entry = std::function<void(const std::string& key, const std::string& value)>;

    CourtFile(const char* path, std::vector<std::string>& faults) : path_(path), faults_(faults) {}

    // Calls entry with the trimmed key and value of every entry line of the file. A line
    // without "=" is reported by its number; a file that is not there is reported as
    // missing and gives false.
    bool Read(const Resources& resources, const Entry& entry);
    void ReadText(const std::string& text, const Entry& entry);

    // "path:LINE: key: what" while the entry of that line is read, "path: key: what" after.
    void Bad(const std::string& key, const std::string& what);

    const char* path() const { return path_; }

    // The pieces of a value.
    static std::string Trim(const std::string& s);
    // Comma-separated parts, each trimmed; an empty text gives none.
    static std::vector<std::string> Split(const std::string& s);
    // One finite number and nothing else; false leaves out as it was.
    static bool Number(const std::string& text, float& out);
    // Exactly count comma-separated numbers; false leaves out as it was.
    static bool Numbers(const std::string& text, std::size_t count, std::vector<float>& out);

private:
    const char* path_;
    std::vector<std::string>& faults_;
    int line_ = 0;  // the line whose entry is being read, 0 outside ReadText
};

}  // namespace sk
