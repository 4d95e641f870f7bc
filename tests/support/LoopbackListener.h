// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sound server stand-in for the tests of a server that is slow or never
// answers: a socket that listens on the loopback address. Whether it then
// accepts and what it says is each test's own.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

// Opens the listening socket into socketFile; returns its port, 0 on failure.
// The kernel takes a connection to it until the test accepts or closes it.
inline int listenOnLoopback(int& socketFile)
{
    socketFile = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socketFile < 0 || ::bind(socketFile, reinterpret_cast<sockaddr*>(&address), size) != 0
        || ::listen(socketFile, 4) != 0 || ::getsockname(socketFile, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return 0;
    return ntohs(address.sin_port);
}
