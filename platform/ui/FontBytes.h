// The bytes of a font file, shared by the faces of a collection and by the shaper.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Mapped read-only where the system can, so only the pages glyphs are read from become resident (the CJK
// collection is 20 MB, of which a Latin-language player touches almost nothing); read whole elsewhere.
class FontBytes {
public:
    // Null when the file cannot be opened or is empty.
    static std::shared_ptr<const FontBytes> FromFile(const std::string& path);
    // Bytes already in memory (a font made or cut by a test, a download).
    static std::shared_ptr<const FontBytes> FromBytes(std::vector<unsigned char> bytes);

    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes();

    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool mapped() const { return m_mapped; }

private:
    FontBytes() = default;

    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
    std::vector<unsigned char> m_read;
};

} // namespace platform
