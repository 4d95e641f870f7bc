// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For the font tests: tells fontconfig, before the application starts, to see
// only the given folders of fonts, with its cache in dir.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// False when the configuration file cannot be written.
inline bool SeeOnlyFontFolders(const QTemporaryDir& dir, const QStringList& folders)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
    for (const QString& folder : folders)
        text += "  <dir>" + folder.toUtf8() + "</dir>\n";
    text += "  <cachedir>" + dir.path().toUtf8() + "/cache</cachedir>\n</fontconfig>\n";
    const QString config = dir.path() + "/fonts.conf";
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    qputenv("FONTCONFIG_FILE", config.toUtf8());
    return true;
}
