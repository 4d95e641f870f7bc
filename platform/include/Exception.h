// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one error type of the platform services. A handler that raises it ends,
// together with every handler that called it; the application shows its text
// in the error box and goes on with the next event.
#pragma once

#include "Strings.h"

#include <stdexcept>

class Exception : public std::runtime_error {
public:
    explicit Exception(const String& message) : std::runtime_error(message) { }
    String Message() const { return what(); }
};
