// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology (AT-SPI through Qt's accessibility) sees of the
// window: every shown control, in reading order (top to bottom, then left to
// right), the painted labels among them as static text; hidden controls are
// not there at all.
#pragma once

class TLabel;
class FormWidget;

// Makes the window's accessible side the one above (once per program).
void UseFormAccessibility();
// A label's text or visibility changed: tells assistive technology, if any listens.
void LabelAccessibilityChanged(TLabel* label, bool visibilityChanged);
