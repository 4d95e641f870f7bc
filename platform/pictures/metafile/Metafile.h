// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows metafiles (WMF and EMF) drawn into an image with QPainter.
//
// The picture is drawn at the size its header gives (a placeable WMF's box and
// units per inch, or its window extent; an EMF's frame), at 96 pixels per inch,
// on a transparent image. The common drawing records are played: shapes, pens,
// brushes, fonts and text, the window and viewport mapping, saved states,
// clipping rectangles and embedded bitmaps; records we do not know are skipped.
#pragma once

#include <QByteArray>
#include <QImage>

// The most pixels a drawn metafile may have; a larger frame is scaled down.
constexpr long long MaxMetafilePixels = 16LL * 1024 * 1024;

// Draws a metafile, WMF (with or without the placeable header) or EMF, told
// apart by the data. Raises Exception "Metafile is not valid" for data that is
// no metafile, is cut short, declares impossible sizes, or would take more
// work to draw than any picture of its size needs (a few hundred times its
// pixels covered, or clipping regions cut into thousands of pieces).
QImage RenderMetafile(const QByteArray& bytes);

QImage RenderWmf(const QByteArray& bytes);
QImage RenderEmf(const QByteArray& bytes);
