// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace storage_test {

// Creates a uniquely named directory on construction and deletes it on destruction, with two free
// functions to read and write whole files as raw bytes. If creation fails the path stays empty, so
// tests ask Ok() before they use it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qf-storage-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable buffer, and m_path is set only
        // once the directory exists.
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempFolder() {
        // With an error_code, a failed removal is reported there instead of being thrown out of
        // the destructor, which would end the program.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Ok() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    // Needs Ok(): with an empty path the result would point into the root directory.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace storage_test
