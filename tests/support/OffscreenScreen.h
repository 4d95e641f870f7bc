// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For tests that need a screen of a known size: gives the offscreen platform
// one screen of that size, before the application starts.
#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// False when the configuration file cannot be written. The screen has no
// panels: its work area is the whole screen.
inline bool UseOffscreenScreen(int width, int height)
{
    static QTemporaryFile file;
    if (!file.open())
        return false;
    const QByteArray json = "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": "
        + QByteArray::number(width) + ", \"height\": " + QByteArray::number(height)
        + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    if (file.write(json) != json.size() || !file.flush())
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
    return true;
}
