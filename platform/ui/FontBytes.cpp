// Mapping a font file, or reading it where mapping is not available.
#include "platform/ui/FontBytes.h"

#include <cstdio>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

// Provides a font file's bytes behind one pointer and size, whether they are mapped or held in a
// vector. FromFile tries a read-only mapping first where the platform has it, and falls through to
// plain reading if that fails; FromBytes adopts a vector. The destructor undoes only a mapping, as
// the vector frees itself.
std::shared_ptr<const FontBytes> FontBytes::FromFile(const std::string& path) {
    if (path.empty()) return nullptr;
    std::shared_ptr<FontBytes> bytes(new FontBytes());
#if !defined(__EMSCRIPTEN__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // The mapping stays valid after the descriptor is closed.
        void* at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            ::close(fd);
            bytes->m_data = static_cast<const unsigned char*>(at);
            bytes->m_size = static_cast<std::size_t>(st.st_size);
            bytes->m_mapped = true;
            return bytes;
        }
    }
    ::close(fd);
#endif
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    unsigned char chunk[1 << 16];
    std::size_t n = 0;
    // Reading until nothing comes back needs no size beforehand: 150000 bytes arrive as 65536,
    // 65536 and 18928.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes->m_read.insert(bytes->m_read.end(), chunk, chunk + n);
    std::fclose(f);
    if (bytes->m_read.empty()) return nullptr;
    // Taken only after the last insert, since growing the vector moves its storage.
    bytes->m_data = bytes->m_read.data();
    bytes->m_size = bytes->m_read.size();
    return bytes;
}

std::shared_ptr<const FontBytes> FontBytes::FromBytes(std::vector<unsigned char> bytes) {
    std::shared_ptr<FontBytes> out(new FontBytes());
    out->m_read = std::move(bytes);
    // The pointer must come from the member after the move, so that it refers to the storage this
    // object owns.
    out->m_data = out->m_read.data();
    out->m_size = out->m_read.size();
    return out;
}

FontBytes::~FontBytes() {
#if !defined(__EMSCRIPTEN__)
    if (m_mapped) ::munmap(const_cast<unsigned char*>(m_data), m_size);
#endif
}

} // namespace platform
