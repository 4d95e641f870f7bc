// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures made ready before they are loaded: the next level's pictures are
// read a second after they are asked for, decoded and scaled for the window's
// zoom on a thread of their own at the lowest priority, and taken at once by the load of the same
// bytes, so that a level starts without waiting for its pictures. Platform
// side only.
#pragma once

#include "Peers.h"
#include "Strings.h"

#include <QByteArray>
#include <QImage>

// The picture as the window draws it at a zoom other than 1: scaled smoothly
// to zoom times the screen's ratio, premultiplied where it has transparency.
QImage ScaledPicture(const QImage& image, double zoom, qreal deviceRatio);

// Queues a picture file to be made ready for drawing at the zoom: read a
// second later on the clock (not in the handler that asks), then decoded and
// scaled away from the window's thread. Only JPEG pictures are made ready; a
// file that cannot be read is left to its load to report.
void PreparePictureFile(const String& gamePath, double zoom, qreal deviceRatio);

// Whether a picture of these very bytes was made ready: its pixels, decoded
// and scaled, go into data and are no longer kept here. One still being
// made counts as none.
bool TakePreparedPicture(const QByteArray& bytes, PictureData& data);

// How many pictures are kept ready now, and dropping them all with the
// requests still waiting (for the tests).
int PreparedPictureCount();
void DropPreparedPictures();
// Returns once every picture kept has been decoded and scaled (for the tests).
void FinishPreparedPictures();
