// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Words written over a picture (TPicture::SetWriting): painted letters, or
// chalk on a board (an opaque picture). The same picture and words give the
// same pixels.
#pragma once

#include "Controls.h"

#include <QImage>

// The picture with the words on it, in the picture's own format.
QImage WrittenOver(const QImage& picture, const TWriting& writing);
