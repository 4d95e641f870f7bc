// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Wave files written in memory for the sound tests: mono, 16-bit PCM.
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

constexpr quint32 WaveSampleRate = 22050;

// A wave file around the samples; dataSize is what the data chunk claims to hold.
inline QByteArray WaveFile(const QByteArray& samples, quint32 dataSize)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataSize);
    out.writeRawData("WAVE", 4);
    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) << quint16(1) << WaveSampleRate << quint32(WaveSampleRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    out.writeRawData(samples.constData(), int(samples.size()));
    return file;
}
