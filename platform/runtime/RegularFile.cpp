#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

FileRead ReadRegularFile(const String& path, size_t maxBytes, std::string& content)
{
    content.clear();
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    struct stat st { };
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return FileRead::Unreadable;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return FileRead::TooLarge;
    // A regular file never blocks; the flag only mattered for the open.
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);

    content.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    for (;;) {
        if (have == content.size()) {
            // The file may have grown since fstat: read on, but never past the cap.
            if (content.size() >= maxBytes + 1)
                break;
            content.resize(std::min(maxBytes + 1, content.size() + 65536));
        }
        const ssize_t got = ::read(file.fd, content.data() + have, content.size() - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            content.clear();
            return FileRead::Unreadable;
        }
        if (got == 0)
            break;
        have += static_cast<size_t>(got);
    }
    content.resize(have);
    if (have > maxBytes) {
        content.clear();
        return FileRead::TooLarge;
    }
    return FileRead::Read;
}
