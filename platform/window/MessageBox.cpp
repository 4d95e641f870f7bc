// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include "Application.h"
#include "Peers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Room the window manager takes in the title bar beside the title: its buttons,
// the window icon and the margins.
constexpr int TitleBarExtras = 160;

QWidget* gameWindow()
{
    TForm* form = Application->MainForm();
    if (!form)
        return nullptr;
    QWidget* w = WidgetOf(form);
    return w && w->isVisible() && !w->isMinimized() ? w : nullptr;
}

} // namespace

int MessageBoxDialog::widthForTitle(const QString& title)
{
    // Window managers draw titles in a bold face, often larger than the text of
    // the box: measure generously.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 1.25 : 12);
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarExtras;
}

MessageBoxDialog::MessageBoxDialog(QWidget* owner, bool error, const QString& title, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    setModal(true);
    // A window that stays on top keeps its boxes in its own layer, above it.
    if (owner && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addStrut(widthForTitle(title));

    // The text block (with the error icon before it) in the middle of the box;
    // the lines themselves start at one left edge.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    if (error) {
        auto* icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon);
        row->addSpacing(10);
    }
    text_ = new QLabel(text, this);
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(text_);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(8);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void RunMessageBox(bool error, const QString& title, const QString& text)
{
    MessageBoxDialog box(gameWindow(), error, title, text);
    UseProgramIcon();
    box.exec();
}
