// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a file only when it is regular and within the cap, and reads it whole. ReadRegularFile
// builds on OpenRegularFile but checks the cap again as it reads, since the size may change
// meanwhile. Descriptor closes what it holds at the end of its scope, with -1 for nothing, so the
// early returns leave no file open.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

FileRead OpenRegularFile(const String& path, size_t maxBytes, int& fd, size_t& size)
{
    fd = -1;
    size = 0;
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    struct stat st { };
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return FileRead::Unreadable;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return FileRead::TooLarge;
    // A regular file never blocks; the flag only mattered for the open.
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    fd = file.fd;
    // Ownership passes to the caller; without this the destructor would close the descriptor just
    // handed out.
    file.fd = -1;
    size = static_cast<size_t>(st.st_size);
    return FileRead::Read;
}

FileRead ReadRegularFile(const String& path, size_t maxBytes, std::string& content)
{
    content.clear();
    Descriptor file{-1};
    size_t size = 0;
    if (const FileRead opened = OpenRegularFile(path, maxBytes, file.fd, size); opened != FileRead::Read)
        return opened;

    content.resize(size);
    size_t have = 0;
    for (;;) {
        // One byte beyond the cap tells a full file from one too large. With a cap of 100, a
        // 100-byte file gets room for 101 and the next read returns 0; if it has grown, byte 101
        // arrives and the result is TooLarge.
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
    // Cuts off the unused room, also when the file shrank after it was opened.
    content.resize(have);
    if (have > maxBytes) {
        content.clear();
        return FileRead::TooLarge;
    }
    return FileRead::Read;
}
