// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controls.h"

#include "Accessibility.h"
#include "Application.h"
#include "Exception.h"
#include "Form.h"
#include "Language.h"
#include "Peers.h"
#include "PreparedPictures.h"
#include "PictureDecoder.h"
#include "PictureWriting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace {

QWidget* parentWidget(TForm* owner)
{
    return WidgetOf(owner);
}

// Keeps the widget in the base peer's untyped field. The constructor takes nothing but a Widget*,
// which is what makes the static_cast in get() valid. The peer does not delete the widget; the
// control's destructor does.
template <class Widget>
struct WidgetPeer : ControlPeer {
    explicit WidgetPeer(Widget* w) { widget = w; }
    Widget* get() const { return static_cast<Widget*>(widget); }
};

// Sends one Qt signal into a handler, with the application's error handling.
void dispatchClick(TControl* control)
{
    // The lambda holds the control and reads OnClick when it runs. Without a handler nothing is
    // dispatched at all.
    if (control->OnClick)
        Application->Dispatch(control, [control] { control->OnClick(control); });
}

// Gives the first whole code point, or 0 for an empty text. Going through UCS-4 joins surrogate
// pairs, so U+1F600, two units in a QString, comes out as one value.
char32_t firstChar(const QString& text)
{
    const auto units = text.toUcs4();
    return units.isEmpty() ? 0 : units.front();
}

// The one-line edit: hands every typed character to the game first.
class EditWidget : public QLineEdit {
public:
    EditWidget(TEdit* edit, QWidget* parent) : QLineEdit(parent), edit_(edit)
    {
        // Pasted and dropped text never passes keyPressEvent, so it is filtered here after the
        // fact. With a filter that accepts digits, pasting "1a2" leaves "12". The signal
        // textEdited is sent for the user's edits but not for setText, so the setText below does
        // not call this handler again.
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!edit_->AcceptsChar)
                return;
            QString kept;
            for (const char32_t c : text.toUcs4())
                if (edit_->AcceptsChar(c))
                    kept += QString::fromUcs4(&c, 1);
            if (kept != text)
                setText(kept);
        });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Zero stands for a key without a character, such as an arrow; such a key skips both the
        // filter and OnKeyPress.
        char32_t key = 0;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            key = 13;
        else if (!event->text().isEmpty())
            key = firstChar(event->text());
        // The filter sees characters from 32 up. Control characters such as Backspace (8) and
        // Enter (13) pass it by, so a filter for digits does not block editing.
        if (key != 0 && key >= 32 && edit_->AcceptsChar && !edit_->AcceptsChar(key)) {
            event->accept();
            return;
        }
        // The handler swallows the key by setting it to 0. The result is read inside the
        // dispatched call, after the handler, so a handler that throws leaves swallowed false. Any
        // other value lets the original event go on to the line edit.
        if (key != 0 && edit_->OnKeyPress) {
            bool swallowed = false;
            Application->Dispatch(edit_, [&] {
                edit_->OnKeyPress(edit_, key);
                swallowed = key == 0;
            });
            if (swallowed) {
                event->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    TEdit* edit_;
};

} // namespace

// ---- TControl ---------------------------------------------------------------

TControl::TControl(TForm* owner, const String& name) : owner_(owner), name_(name)
{
    // The form knows the control from here until the destructor takes it out again. The peer is
    // attached later, in the derived constructor, so peer_ is still empty at this point.
    PlatformSide::addControl(owner_, this);
}

// The control's Qt widget and every handler bound to it die with the control.
TControl::~TControl()
{
    // Deleting a child widget takes it out of its Qt parent's list, so the parent will not delete
    // it a second time.
    if (peer_ && peer_->widget)
        delete peer_->widget;
    PlatformSide::removeControl(owner_, this);
}

// Takes over the peer and brings its widget, if it has one, to the control's place, font and
// visibility. Graphic controls pass a peer without a widget, and so does a memo, whose widget goes
// through adoptWidget later.
void TControl::attachPeer(std::unique_ptr<ControlPeer> peer)
{
    peer_ = std::move(peer);
    if (QWidget* w = peer_->widget) {
        w->setFont(ToQFont(owner_->Font(), owner_->Zoom()));
        // Placed before it shows: Qt sizes a widget shown unplaced to its text
        // first, a text layout for every control, only to be placed again.
        w->setGeometry(Zoomed(left_, top_, width_, height_, owner_->Zoom()));
        w->setVisible(visible_);
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // The bounds are kept unzoomed, so this compares like with like at any zoom.
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // A step of a sprite in a frame tick is repainted as the sprite glides.
    const bool glides = !IsWindowed() && PlatformSide::peer(owner_)->motion->moving(this);
    // The old place must be marked before the fields change, because changed() reads them; the
    // call at the end marks the new place. A control 20 wide moved from 10 to 50 marks 10 to 30
    // and then 50 to 70. Without this step its old picture would stay on the form.
    if (!IsWindowed() && visible_ && !glides)
        changed();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (peer_ && peer_->widget)
        peer_->widget->setGeometry(Zoomed(left, top, width, height, owner_->Zoom()));
    if (!glides)
        changed();
}

void PlatformSide::zoomChanged(TControl* control)
{
    // Works from the stored unzoomed bounds each time, so rounding does not add up over several
    // zoom changes. A memo without a widget is skipped; adoptWidget reads the zoom when the widget
    // is made.
    const std::unique_ptr<ControlPeer>& peer = control->peer_;
    if (!peer || !peer->widget)
        return;
    const double zoom = control->owner_->Zoom();
    peer->widget->setGeometry(Zoomed(control->left_, control->top_, control->width_, control->height_, zoom));
    peer->widget->setFont(ToQFont(control->ownFont_ ? control->font_ : control->owner_->Font(), zoom));
}

bool TControl::Contains(int x, int y) const
{
    // The right and bottom edges are outside: with left 10 and width 5, x from 10 to 14 is in and
    // 15 is not. Neighbouring controls share no point, and a control of zero width or height
    // contains none.
    return x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
}

void TControl::SetVisible(bool value)
{
    if (value == visible_)
        return;
    visible_ = value;
    // A glide ends when the control is shown as well as when it is hidden.
    if (!IsWindowed())
        PlatformSide::peer(owner_)->motion->stop(this);
    // Comes after visible_ is set, since adoptWidget copies that field to the new widget, and
    // before the widget test below, which would otherwise miss a memo shown for the first time.
    if (value)
        PlatformSide::realize(this);
    if (peer_ && peer_->widget) {
        peer_->widget->setVisible(value);
        return;
    }
    // Repaints directly because changed() returns for a hidden control, while hiding needs the
    // area painted again to uncover what lies behind.
    int l = left_, t = top_, w = width_, h = height_;
    dirtyArea(l, t, w, h);
    PlatformSide::repaint(owner_, l, t, w, h);
    if (auto* label = dynamic_cast<TLabel*>(this))
        LabelAccessibilityChanged(label, true);
}

namespace {

void applyCursor(QWidget* w, TCursor cursor)
{
    // Any cursor other than the cross ends up as the arrow.
    w->setCursor(cursor == crArrow ? Qt::ArrowCursor : cursor == crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void applyFont(QWidget* w, const TFont& font, double zoom)
{
    w->setFont(ToQFont(font, zoom));
    // Starts from the widget's present palette so that colours set by applyColor survive. Qt
    // widgets differ in the role they draw text with, hence both Text and WindowText.
    QPalette palette = w->palette();
    palette.setColor(QPalette::Text, ToQColor(font.Color));
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    w->setPalette(palette);
}

// Sets three roles because an edit fills itself from Base, a plain widget from Window and a button
// from Button. Qt does not fill a child widget's background from the palette unless
// autoFillBackground is on.
void applyColor(QWidget* w, TColor color)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    palette.setColor(QPalette::Window, ToQColor(color));
    palette.setColor(QPalette::Button, ToQColor(color));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

} // namespace

void TControl::SetCursor(TCursor cursor)
{
    // Stored even without a widget, so that a memo made later gets it in adoptWidget.
    cursor_ = cursor;
    if (peer_ && peer_->widget)
        applyCursor(peer_->widget, cursor);
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    // From now on zoomChanged and adoptWidget use this font instead of the form's.
    ownFont_ = true;
    if (peer_ && peer_->widget)
        applyFont(peer_->widget, font, owner_->Zoom());
    changed();
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    if (peer_ && peer_->widget && color != clDefaultColor)
        applyColor(peer_->widget, color);
    changed();
}

// Brings a widget made late up to everything set on the control before it existed. The peer must
// already hold the widget. Showing comes last, after widgetMade, because for a memo it can trigger
// the layout of its text.
void TControl::adoptWidget()
{
    QWidget* w = peer_->widget;
    w->setGeometry(Zoomed(left_, top_, width_, height_, owner_->Zoom()));
    if (ownFont_)
        applyFont(w, font_, owner_->Zoom());
    else
        w->setFont(ToQFont(owner_->Font(), owner_->Zoom()));
    if (color_ != clDefaultColor)
        applyColor(w, color_);
    if (cursor_ != crDefault)
        applyCursor(w, cursor_);
    PlatformSide::widgetMade(owner_, this);
    w->setVisible(visible_);
}

// Calls the handler directly, so an exception goes to the code that called Click or SetChecked.
// Clicks that Qt reports go through dispatchClick in the button and the check box.
void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

// Windowed controls are left out because Qt repaints their widgets. The box is copied first, as
// dirtyArea widens its arguments in place and must not touch the control's own bounds.
void TControl::changed()
{
    if (IsWindowed() || !visible_)
        return;
    int l = left_, t = top_, w = width_, h = height_;
    dirtyArea(l, t, w, h);
    PlatformSide::repaint(owner_, l, t, w, h);
}

void TControl::dirtyArea(int&, int&, int&, int&) const { }

// A label's text is not clipped to its box: a right-aligned one grows to the
// left, a long one to the right, a large font below. A change repaints the box
// with this much room around it.
constexpr int LabelTextOverhangX = 400; // on either side
constexpr int LabelTextOverhangAbove = 4;
constexpr int LabelTextOverhangBelow = 36;

// A label at 500, 100 sized 80 by 20 becomes 100, 96 sized 880 by 60. The width grows by twice the
// side room because the left edge has already moved by one share of it.
void TLabel::dirtyArea(int& left, int& top, int& width, int& height) const
{
    left -= LabelTextOverhangX;
    top -= LabelTextOverhangAbove;
    width += 2 * LabelTextOverhangX;
    height += LabelTextOverhangAbove + LabelTextOverhangBelow;
}

// Controls keep the untranslated text and call this each time they show it, so a change of
// language needs no more than showing it again. A set text context picks the lookup within that
// context.
String TControl::Shown(const String& czech) const
{
    return textContext_ ? TrIn(textContext_, czech) : Tr(czech);
}

// ---- pictures -----------------------------------------------------------

TImage::TImage(TForm* owner, const String& name) : TGraphicControl(owner, name), data_(std::make_unique<PictureData>())
{
    // The peer carries no widget, so attachPeer only stores it.
    attachPeer(std::make_unique<ControlPeer>());
}

// Defined where PictureData is a complete type, as unique_ptr needs in order to delete it.
TImage::~TImage() = default;

// Does the put-off work on demand: first it decodes a waiting JPEG, then it draws any writing that
// is due. The order matters, since the writing goes over the decoded pixels.
const QImage& PictureData::picture()
{
    if (!waitingJpeg.isEmpty()) {
        try {
            image = DecodeJpeg(waitingJpeg);
        } catch (const std::exception&) {
            image = QImage(); // it passed its check; only a lack of memory ends here
        }
        // Cleared after a failure too, so a picture that could not be decoded is not tried again
        // at every paint. The old plain copy goes as well, because it belongs to an earlier
        // picture.
        waitingJpeg.clear();
        plain = QImage();
        writingDue = true;
    }
    // The picture without writing is kept in plain, and each new text is drawn over that, so texts
    // do not pile up. An empty text brings the plain picture back. Keeping plain copies no pixels,
    // as QImage shares them. With a null image the writing stays due.
    if (writingDue && !image.isNull()) {
        if (plain.isNull())
            plain = image;
        image = writing.Text.empty() ? plain : WrittenOver(plain, writing);
        writingDue = false;
    }
    return image;
}

// Needed before a new picture is put in: picture() draws over plain whenever it is not null, so a
// leftover copy would bring the old picture back at the next SetWriting.
void PictureData::forgetWriting()
{
    writing = TWriting();
    plain = QImage();
    writingDue = false;
}

// Finds the smallest rectangle around the pixels that are not fully transparent, moved by imageAt.
// It calls picture(), so asking for the ink can decode a waiting JPEG.
QRect PictureData::ink()
{
    const QImage& frame = picture();
    if (frame.isNull())
        return QRect();
    // QImage changes its cache key when its pixels change or another image is assigned, so the
    // scan runs once for each state of the picture.
    if (inkFrom == frame.cacheKey())
        return inkFound;
    // Pictures of other kinds count as inked all over.
    QRect found = frame.rect();
    if (frame.format() == QImage::Format_ARGB32 || frame.format() == QImage::Format_ARGB32_Premultiplied) {
        found = QRect();
        // Starting values beyond both ends let the first inked row replace them through min and
        // max. A top of -1 means no inked row so far.
        int left = frame.width(), right = -1, top = -1, bottom = -1;
        for (int y = 0; y < frame.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            int first = 0;
            while (first < frame.width() && qAlpha(row[first]) == 0)
                ++first;
            // A row without ink is skipped, which also guarantees that the search from the right
            // stops at first at the latest and needs no lower bound.
            if (first == frame.width())
                continue;
            int last = frame.width() - 1;
            while (qAlpha(row[last]) == 0)
                --last;
            left = std::min(left, first);
            right = std::max(right, last);
            if (top < 0)
                top = y;
            bottom = y;
        }
        // A QRect made from two corners includes both: ink from column 2 to 5 gives a width of 4.
        // A wholly transparent picture keeps the null rectangle.
        if (top >= 0)
            found = QRect(QPoint(left, top), QPoint(right, bottom));
    }
    inkFound = found.translated(imageAt);
    inkFrom = frame.cacheKey();
    return inkFound;
}

void PlatformSide::pictureChanged(TImage* image)
{
    const PictureData& data = *image->data_;
    // SetBounds returns early when the size is the same as before, so the call to changed() below
    // is still needed to show new pixels in an unchanged box.
    if (image->AutoSize && !data.empty())
        image->SetBounds(image->Left(), image->Top(), data.size().width(), data.size().height());
    image->changed();
}

void TPicture::LoadFromFile(const String& fileName)
{
    PictureFile file = ReadPictureFile(fileName); // raises; the old picture stays then
    PictureData* data = PlatformSide::data(image_);
    data->forgetWriting();
    const bool jpeg = file.kind == "jpg" || file.kind == "jpeg";
    if (jpeg && TakePreparedPicture(file.bytes, *data)) {
        // Decoded and scaled ahead (the next level's pictures): nothing to wait for.
    } else if (!image_->Visible() && jpeg) {
        // A hidden control's JPEG is read through now, so a broken one is
        // reported at its load as ever; its pixels are made when it is first
        // painted. The start-up pass loads the first level's pictures into
        // hidden controls that the menu never shows.
        const QSize size = CheckJpeg(file.bytes); // raises
        // The image is emptied so the old picture does not linger beside the waiting bytes; the
        // size from the check is kept because there are no pixels to ask yet.
        data->image = QImage();
        data->waitingJpeg = std::move(file.bytes);
        data->waitingSize = size;
    } else {
        QImage decoded = DecodePicture(file.bytes, file.kind); // raises
        data->image = std::move(decoded);
        // Bytes still waiting from an earlier load would otherwise be decoded by picture() over
        // this new image.
        data->waitingJpeg.clear();
    }
    PlatformSide::pictureChanged(image_);
}

void TPicture::LoadFromResource(const String& resourceName)
{
    const QResource resource(":/resources/" + ToQString(resourceName));
    if (!resource.isValid())
        throw Exception("Resource " + resourceName + " not found");
    // The bytes stay where the program holds them: reading the header touches
    // only its first page, and nothing is copied until the picture is shown.
    QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
        : resource.uncompressedData();
    // Runs before the picture data is touched, so an unreadable header leaves the old picture and
    // its writing in place. Resources are taken as JPEG and wait for their first use whether or
    // not the control is visible.
    const QSize size = JpegSize(bytes); // raises for a header it cannot read
    PictureData* data = PlatformSide::data(image_);
    data->forgetWriting();
    data->image = QImage();
    data->waitingJpeg = std::move(bytes);
    data->waitingSize = size;
    PlatformSide::pictureChanged(image_);
}

// Only notes the text; picture() draws it when the pixels are next asked for. Several changes in
// between therefore cost one drawing.
void TPicture::SetWriting(const TWriting& writing)
{
    PictureData* data = PlatformSide::data(image_);
    data->writing = writing;
    data->writingDue = true;
    PlatformSide::pictureChanged(image_);
}

const String& TPicture::WrittenText() const
{
    return PlatformSide::data(image_)->writing.Text;
}

int TPicture::Width() const
{
    return PlatformSide::data(image_)->size().width();
}
int TPicture::Height() const
{
    return PlatformSide::data(image_)->size().height();
}
bool TPicture::Empty() const
{
    return PlatformSide::data(image_)->empty();
}

TGIFImage::TGIFImage(TForm* owner, const String& name)
    : TGraphicControl(owner, name), data_(std::make_unique<PictureData>())
{
    attachPeer(std::make_unique<ControlPeer>());
}

TGIFImage::~TGIFImage() = default;

bool TGIFImage::LoadFromFile(const String& fileName)
{
    GifSprite sprite;
    // An undecodable file empties the picture, while a missing one leaves the old picture standing
    // without a repaint. Both return false, so the caller cannot tell them apart by the result.
    switch (LoadGifFirstFrame(fileName, sprite)) {
    case GifLoad::Loaded:
        data_->image = std::move(sprite.frame);
        data_->imageAt = sprite.at;
        data_->pictureSize = sprite.screen;
        changed();
        return true;
    case GifLoad::Undecodable:
        data_->image = QImage();
        data_->imageAt = QPoint();
        data_->pictureSize = QSize();
        changed();
        return false;
    case GifLoad::Missing: break;
    }
    return false;
}

bool TGIFImage::Empty() const
{
    return data_->image.isNull();
}

TLabel::TLabel(TForm* owner, const String& name) : TGraphicControl(owner, name)
{
    attachPeer(std::make_unique<ControlPeer>());
}

void TLabel::SetCaption(const String& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    changed();
    LabelAccessibilityChanged(this, false);
}

// The stored caption is the same but its translation may differ, so this goes round the equality
// test in SetCaption.
void TLabel::languageChanged()
{
    changed();
    LabelAccessibilityChanged(this, false);
}

// ---- windowed controls --------------------------------------------------

void TWinControl::SetTabStop(bool value)
{
    tabStop_ = value;
    // StrongFocus takes the focus by Tab and by click, ClickFocus by click alone. A memo without a
    // widget gets the policy later from applySettings.
    if (PlatformSide::peer(this) && PlatformSide::peer(this)->widget)
        PlatformSide::peer(this)->widget->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetFocus()
{
    // A memo that has not been shown has no widget to focus, so it is made first.
    PlatformSide::realize(this);
    if (PlatformSide::peer(this) && PlatformSide::peer(this)->widget)
        PlatformSide::peer(this)->widget->setFocus(Qt::OtherFocusReason);
}

TButton::TButton(TForm* owner, const String& name) : TWinControl(owner, name)
{
    auto* button = new QPushButton(parentWidget(owner));
    QObject::connect(button, &QPushButton::clicked, button, [this, button] {
        // Qt has already toggled a checkable button by the time clicked is sent. This puts back
        // the state the program set, so only SetDown changes it. The call does not send clicked
        // again.
        button->setChecked(down_);
        dispatchClick(this);
    });
    attachPeer(std::make_unique<WidgetPeer<QPushButton>>(button));
}

void TButton::SetCaption(const String& caption)
{
    caption_ = caption;
    static_cast<QPushButton*>(PlatformSide::peer(this)->widget)->setText(ToQString(Shown(caption)));
}

void TButton::SetFlat(bool value)
{
    auto* button = static_cast<QPushButton*>(PlatformSide::peer(this)->widget);
    button->setFlat(value);
    button->setStyleSheet(value
            ? QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; }"
                             "QPushButton:hover, QPushButton:checked { text-decoration: underline; }")
            : QString());
}

void TButton::SetDown(bool value)
{
    down_ = value;
    auto* button = static_cast<QPushButton*>(PlatformSide::peer(this)->widget);
    // Qt ignores setChecked on a button that is not checkable, so this must come first.
    button->setCheckable(true);
    button->setChecked(value);
}

void TButton::languageChanged()
{
    static_cast<QPushButton*>(PlatformSide::peer(this)->widget)->setText(ToQString(Shown(caption_)));
}

TCheckBox::TCheckBox(TForm* owner, const String& name) : TWinControl(owner, name)
{
    auto* box = new QCheckBox(parentWidget(owner));
    // The signal clicked comes from the user's click and not from setChecked, so changes made by
    // the program do not enter playerToggled.
    QObject::connect(
        box, &QCheckBox::clicked, box, [this](bool checked) { PlatformSide::playerToggled(this, checked); });
    attachPeer(std::make_unique<WidgetPeer<QCheckBox>>(box));
}

void TCheckBox::SetCaption(const String& caption)
{
    caption_ = caption;
    static_cast<QCheckBox*>(PlatformSide::peer(this)->widget)->setText(ToQString(Shown(caption)));
}

void TCheckBox::languageChanged()
{
    static_cast<QCheckBox*>(PlatformSide::peer(this)->widget)->setText(ToQString(Shown(caption_)));
}

void TCheckBox::SetChecked(bool value)
{
    // OnClick therefore runs only for a real change, and the field already holds the new value
    // when the handler reads it. A change made by the program runs OnClick just as the user's
    // does.
    if (value == checked_)
        return;
    checked_ = value;
    auto* box = static_cast<QCheckBox*>(PlatformSide::peer(this)->widget);
    const QSignalBlocker blocker(box);
    box->setChecked(value);
    Click();
}

// Qt has already changed the box on screen, so only the field has to follow before the handler
// runs.
void PlatformSide::playerToggled(TCheckBox* box, bool value)
{
    if (value == box->checked_)
        return;
    box->checked_ = value;
    dispatchClick(box);
}

TComboBox::TComboBox(TForm* owner, const String& name) : TWinControl(owner, name)
{
    auto* box = new QComboBox(parentWidget(owner));
    box->setEditable(false);
    box->setFrame(false);
    // Qt sends activated for the user's picks only, also when the same item is picked again, so
    // OnChange can run without a change of index.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) { PlatformSide::playerPicked(this, index); });
    attachPeer(std::make_unique<WidgetPeer<QComboBox>>(box));
}

void TComboBox::SetItems(const std::vector<String>& items)
{
    items_ = items;
    auto* box = static_cast<QComboBox*>(PlatformSide::peer(this)->widget);
    const QSignalBlocker blocker(box);
    box->clear();
    for (const String& item : items)
        box->addItem(ToQString(item));
    // The old position is kept where it fits: index 5 with three new items becomes 2, and -1
    // becomes 0. The empty list is handled apart because clamp needs its upper bound to be no
    // lower than 0. OnChange does not run.
    itemIndex_ = items.empty() ? -1 : std::clamp(itemIndex_, 0, static_cast<int>(items.size()) - 1);
    box->setCurrentIndex(itemIndex_);
}

void TComboBox::SetItemIndex(int index)
{
    // An index outside the list is stored as -1, which Qt shows as no selection.
    itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
    auto* box = static_cast<QComboBox*>(PlatformSide::peer(this)->widget);
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(itemIndex_);
}

void TComboBox::SetFlat(bool value)
{
    auto* box = static_cast<QComboBox*>(PlatformSide::peer(this)->widget);
    // The open list keeps the plain look of a list, its picked item plainly
    // marked.
    box->setStyleSheet(value
            ? QStringLiteral("QComboBox { border: none; background: transparent; padding: 0 2px; combobox-popup: 0; }"
                             "QComboBox:hover, QComboBox:focus { text-decoration: underline; }"
                             "QComboBox QAbstractItemView { background: white; color: black;"
                             " selection-background-color: #30609c; selection-color: white; }")
            : QString());
}

void TComboBox::SetCaption(const String& caption)
{
    caption_ = caption;
    languageChanged();
}

// The caption is not drawn anywhere on the box; it serves as the name given to assistive tools.
void TComboBox::languageChanged()
{
    PlatformSide::peer(this)->widget->setAccessibleName(caption_.empty() ? QString() : ToQString(Shown(caption_)));
}

void PlatformSide::playerPicked(TComboBox* box, int index)
{
    box->itemIndex_ = index;
    if (box->OnChange)
        Application->Dispatch(box, [box] { box->OnChange(box); });
}

TRadioButton::TRadioButton(TForm* owner, const String& name) : TWinControl(owner, name)
{
    auto* radio = new QRadioButton(parentWidget(owner));
    radio->setAutoExclusive(false); // the group is kept here, so that unchecking one is possible
    QObject::connect(radio, &QRadioButton::clicked, radio, [this] { PlatformSide::playerClicked(this); });
    attachPeer(std::make_unique<WidgetPeer<QRadioButton>>(radio));
}

void TRadioButton::SetCaption(const String& caption)
{
    caption_ = caption;
    static_cast<QRadioButton*>(PlatformSide::peer(this)->widget)->setText(ToQString(Shown(caption)));
}

void TRadioButton::languageChanged()
{
    static_cast<QRadioButton*>(PlatformSide::peer(this)->widget)->setText(ToQString(Shown(caption_)));
}

void TRadioButton::SetChecked(bool value)
{
    auto* radio = static_cast<QRadioButton*>(PlatformSide::peer(this)->widget);
    {
        // The widget is set even when checked_ already has the value. A click on a checked button
        // makes Qt uncheck it, and this puts the mark back before the early return.
        const QSignalBlocker blocker(radio);
        radio->setChecked(value);
    }
    if (value == checked_)
        return;
    checked_ = value;
    if (!value)
        return;
    // All radio buttons of the form make up one group. The calls below pass false and return
    // before reaching this loop, so the recursion goes one level deep.
    for (TControl* control : Owner()->Controls()) {
        auto* other = dynamic_cast<TRadioButton*>(control);
        if (other && other != this && other->Checked())
            other->SetChecked(false);
    }
    // Comes after the others are cleared, so the handler finds just one button checked. Unchecking
    // runs no handler.
    Click();
}

void PlatformSide::playerClicked(TRadioButton* button)
{
    // A click on the checked button leaves it checked.
    button->SetChecked(true);
}

// ---- memo -----------------------------------------------------------------

namespace {

// The memo's widget takes its lines when it is shown: laying out a text costs
// more than the rest of a control, and hidden memos (help, credits) need none
// until the player opens them.
class MemoWidget : public QTextEdit {
public:
    using QTextEdit::QTextEdit;
    std::function<void()> onShow;

protected:
    void showEvent(QShowEvent* event) override
    {
        // Runs before the base class handles the event, so the text is in place first. It runs at
        // every show, and showLines returns at once unless the lines have changed.
        if (onShow)
            onShow();
        QTextEdit::showEvent(event);
    }
};

struct MemoPeer : ControlPeer {
    bool stale = false; // the widget does not show the lines yet
    QTextEdit* edit() const { return static_cast<QTextEdit*>(widget); }
};

} // namespace

// Each call reports a change, so adding to a visible memo lays its whole text out again for every
// line. SetText reports once for the lot.
void TStrings::Add(const String& line)
{
    lines_.push_back(line);
    if (changed_)
        changed_();
}

void TStrings::Clear()
{
    lines_.clear();
    if (changed_)
        changed_();
}

// Every line gets an ending, the last one too: "a" and "b" give "a\r\nb\r\n".
String TStrings::Text() const
{
    String text;
    for (const String& line : lines_)
        text += line + "\r\n";
    return text;
}

// Accepts CR, LF and CRLF as line ends, so "a\r\n\nb" gives "a", "" and "b". An ending at the very
// end adds no empty line, so what Text() returns splits into the same lines again.
void TStrings::SetText(const String& text)
{
    lines_.clear();
    String line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.push_back(line);
            line.clear();
            // Steps over the LF of a pair, which would otherwise count as a second, empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines_.push_back(line);
    if (changed_)
        changed_();
}

TMemo::TMemo(TForm* owner, const String& name) : TWinControl(owner, name), Lines([this] { linesChanged(); })
{
    attachPeer(std::make_unique<MemoPeer>()); // the widget comes when the memo is first shown
    if (owner->Showing())
        PlatformSide::realize(this);
}

// Only a memo waits to make its widget.
void PlatformSide::realize(TControl* control)
{
    auto* memo = dynamic_cast<TMemo*>(control);
    if (!memo)
        return;
    auto* peer = static_cast<MemoPeer*>(memo->peer_.get());
    if (peer->widget)
        return;
    auto* edit = new MemoWidget(parentWidget(memo->Owner()));
    edit->setAcceptRichText(false);
    edit->setUndoRedoEnabled(false);
    edit->onShow = [memo] { memo->showLines(); };
    // Must be set before the two calls below, which both reach the widget through the peer.
    peer->widget = edit;
    peer->stale = true;
    // Goes before adoptWidget, which may show the widget and so lay out its text; the alignment
    // and wrapping have to be set by then.
    memo->applySettings();
    memo->adoptWidget();
}

// Writes all the settings at once from the fields. Without a widget it does nothing, and the
// setters rely on realize to call it again later.
void TMemo::applySettings()
{
    QTextEdit* edit = static_cast<MemoPeer*>(PlatformSide::peer(this))->edit();
    if (!edit)
        return;
    edit->setReadOnly(readOnly_);
    // The alignment lives in the document's own text options, so every line
    // takes it as it is laid out, and an unwrapped memo still centres its
    // lines in its whole width (the edit lays a document with aligned lines
    // out at its width).
    QTextDocument* document = edit->document();
    QTextOption option = document->defaultTextOption();
    option.setAlignment(alignment_ == TAlignment::Center ? Qt::AlignHCenter
            : alignment_ == TAlignment::RightJustify     ? Qt::AlignRight
                                                         : Qt::AlignLeft);
    document->setDefaultTextOption(option);
    // Any style but None shows the vertical bar all the time; the horizontal one needs Both.
    edit->setVerticalScrollBarPolicy(
        scrollBars_ == TScrollStyle::None ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(
        scrollBars_ == TScrollStyle::Both ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(wordWrap_ ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    edit->setFrameShape(border_ ? QFrame::StyledPanel : QFrame::NoFrame);
    edit->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

// A hidden memo is only marked, and its show event does the work, so many changes while hidden
// cost one layout.
void TMemo::linesChanged()
{
    auto* peer = static_cast<MemoPeer*>(PlatformSide::peer(this));
    peer->stale = true;
    if (peer->edit() && peer->edit()->isVisible())
        showLines();
}

void TMemo::showLines()
{
    auto* peer = static_cast<MemoPeer*>(PlatformSide::peer(this));
    if (!peer->stale || !peer->edit())
        return;
    peer->stale = false;
    QTextEdit* edit = peer->edit();
    edit->setPlainText(ToQString(ShownText())); // laid out once, in the alignment the document already has
    // Puts the view back to the top, so new text is read from its first line.
    edit->moveCursor(QTextCursor::Start);
}

// Joins the lines with "\n" between them and none at the end, unlike TStrings::Text(). The text is
// translated as one piece, so the lookup key is the whole memo, not a single line.
String TMemo::ShownText() const
{
    String text;
    for (int i = 0; i < Lines.Count(); ++i) {
        if (i > 0)
            text += '\n';
        text += Lines[i];
    }
    return Shown(text);
}

void TMemo::languageChanged()
{
    linesChanged();
}

void TMemo::SetReadOnly(bool value)
{
    readOnly_ = value;
    applySettings();
}

void TMemo::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    applySettings();
}

void TMemo::SetScrollBars(TScrollStyle style)
{
    scrollBars_ = style;
    applySettings();
}

void TMemo::SetWordWrap(bool value)
{
    wordWrap_ = value;
    applySettings();
}

void TMemo::SetBorder(bool value)
{
    border_ = value;
    applySettings();
}

// ---- edit -----------------------------------------------------------------

TEdit::TEdit(TForm* owner, const String& name) : TWinControl(owner, name)
{
    attachPeer(std::make_unique<WidgetPeer<QLineEdit>>(new EditWidget(this, parentWidget(owner))));
}

// The widget holds the only copy of the text, so there is no field to keep in step.
String TEdit::Text() const
{
    return FromQString(static_cast<QLineEdit*>(PlatformSide::peer(this)->widget)->text());
}

void TEdit::SetText(const String& text)
{
    // Text set by the program is not put through AcceptsChar, because setText does not send
    // textEdited.
    static_cast<QLineEdit*>(PlatformSide::peer(this)->widget)->setText(ToQString(text));
}
