// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls, with the surface the game relies on: geometry,
// visibility, captions and texts, check marks, click and key events. Every
// property takes effect at once.
//
// Two families share the window:
// - graphic controls (TImage, TGIFImage, TLabel) have no window of their own;
//   the form paints them in creation order, each later one over the earlier;
// - windowed controls (TButton, TCheckBox, TRadioButton, TMemo, TEdit) lie above
//   every graphic control.
// A click goes to the topmost shown control under the pointer; a control without
// a click handler swallows it. A hidden control draws nothing and takes no click.
#pragma once

#include "Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// Colours as the window library stores them: 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindowText = 0x000000;
constexpr TColor clDefaultColor = 0xFF000000; // "use the control's usual colour"

// Screen and control cursors.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;

enum class TAlignment { LeftJustify, RightJustify, Center };
enum class TScrollStyle { None, Vertical, Both };

struct TFont {
    String Name = "Comic Sans MS";
    int Height = 11; // character height in pixels
    bool Bold = false;
    TColor Color = clWindowText;
};

class TForm;
struct ControlPeer;  // the platform's drawing and input side of a control
struct PlatformSide; // what only the platform does to the controls

class TControl : public TObject {
public:
    TControl(TForm* owner, const String& name);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const String& Name() const { return name_; }
    TForm* Owner() const { return owner_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    void SetBounds(int left, int top, int width, int height);
    bool Contains(int x, int y) const;

    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    TNotifyEvent OnClick;
    // Runs the click handler, if any, as a click of the player would.
    void Click();

    virtual bool IsWindowed() const = 0;

    // The caption or lines the game gives a control are Czech; the control
    // shows them in the chosen language (Language.h), looked up in `context`
    // when one is set (for the player's own texts, which a plain look-up
    // could mistake for a caption of the game).
    void SetTextContext(const char* context) { textContext_ = context; }
    // The text as this control shows it in the chosen language.
    String Shown(const String& czech) const;

protected:
    void attachPeer(std::unique_ptr<ControlPeer> peer);
    // Gives a widget made late every property the control holds, and its
    // place in the window's stacking and tab order.
    void adoptWidget();
    void changed(); // repaint what the control covers
    // What the control may paint over: its box, wider for text.
    virtual void dirtyArea(int& left, int& top, int& width, int& height) const;

private:
    TForm* owner_;
    String name_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    TCursor cursor_ = crDefault;
    TFont font_;
    bool ownFont_ = false;
    TColor color_ = clDefaultColor;
    const char* textContext_ = nullptr;
    std::unique_ptr<ControlPeer> peer_;
    // The language changed; show the texts anew.
    virtual void languageChanged() { }
    friend struct PlatformSide;
};

// ---- graphic controls ----------------------------------------------------

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    bool IsWindowed() const override { return false; }
    // A click within this many of the game's pixels around the control (where
    // it is drawn) counts as on it, unless a later control takes the click
    // there; 0: only a click on it.
    int HitMargin = 0;
    // Whether a click at (x, y) counts as on the control, margin included.
    bool TakesClickAt(int x, int y) const
    {
        return x >= Left() - HitMargin && x < Left() + Width() + HitMargin && y >= Top() - HitMargin
            && y < Top() + Height() + HitMargin;
    }
};

struct PictureData; // the decoded picture, kept by the platform

// How words are put on a picture.
enum class TLettering {
    // Painted letters: filled top to bottom with the colours of Fill, over an
    // outline and a glow where those have a width.
    Paint,
    // Chalk on a board: grey-white and grainy, a little rough at the edges,
    // with a breath of dust around the strokes. Fill and the rest are unused.
    Chalk,
};

// Words written over a picture in bold Comic Neue: centred on CenterX, the
// baseline at Baseline, in letters Size px high, smaller where they would be
// wider than Width; where one line would shrink below three fifths of Size,
// a text with a space goes on two lines (as high as Height allows) about the
// same middle. Places and sizes are in the picture's own pixels.
struct TWriting {
    String Text; // as shown; "" writes nothing
    TLettering Lettering = TLettering::Paint;
    int CenterX = 0;
    int Baseline = 0;
    int Width = 100;
    int Height = 40;
    int Size = 20;
    bool Capitals = false; // in capital letters (as the language writes them)
    int LetterSpacing = 0; // extra pixels after each letter
    std::vector<TColor> Fill{clWhite};
    TColor Outline = clBlack;
    int OutlineWidth = 0; // 0: no outline
    TColor Glow = clBlack;
    int GlowWidth = 0; // 0: no glow; else a soft halo about this wide
    double Tilt = 0;   // degrees, clockwise, about the words' middle
};

class TImage;
// The picture of a picture control.
class TPicture {
public:
    explicit TPicture(TImage* image) : image_(image) { }
    // Chooses the decoder by the file's extension ("bmp", "ico", "jpg", "jpeg",
    // "wmf", "emf", any letter case). Raises Exception with
    // "Unknown picture file extension (.%s)", "Cannot open file %s" or the
    // decoder's error; the control keeps its old picture then.
    void LoadFromFile(const String& fileName);
    // A JPEG picture compiled into the program, by resource name.
    void LoadFromResource(const String& resourceName);
    // Writes words over the picture, in place of those written before; they
    // are drawn when the picture is next shown. A load clears them.
    void SetWriting(const TWriting& writing);
    const String& WrittenText() const;
    int Width() const;
    int Height() const;
    bool Empty() const;

private:
    TImage* image_;
};

class TImage : public TGraphicControl {
public:
    TImage(TForm* owner, const String& name);
    ~TImage() override;
    TPicture Picture{this};
    bool Center = false;   // draw the picture centred in the control
    bool AutoSize = false; // the control takes its picture's size on every load

private:
    std::unique_ptr<PictureData> data_;
    friend struct PlatformSide;
};

// A GIF sprite: one still frame, drawn at natural size from the top-left
// corner, clipped to the control, transparent pixels left undrawn.
class TGIFImage : public TGraphicControl {
public:
    TGIFImage(TForm* owner, const String& name);
    ~TGIFImage() override;
    // Reads GIF data whatever the extension. A missing file keeps the old image,
    // data it cannot decode empties the sprite. Never raises.
    bool LoadFromFile(const String& fileName);
    bool Empty() const;
    bool DoubleBuffered = false; // painting is always double buffered here

private:
    std::unique_ptr<PictureData> data_;
    friend struct PlatformSide;
};

// A label: text painted straight on the window, transparent over the pictures
// beneath. The text is not clipped to the control's width; a right-aligned
// label keeps its right edge.
class TLabel : public TGraphicControl {
public:
    TLabel(TForm* owner, const String& name);
    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);
    String ShownCaption() const { return Shown(caption_); }
    TAlignment Alignment = TAlignment::LeftJustify;

protected:
    void dirtyArea(int& left, int& top, int& width, int& height) const override;

private:
    void languageChanged() override;
    String caption_;
};

// ---- windowed controls ---------------------------------------------------

class TWinControl : public TControl {
public:
    using TControl::TControl;
    bool IsWindowed() const override { return true; }
    // Whether the Tab key stops here.
    void SetTabStop(bool value);
    bool TabStop() const { return tabStop_; }
    // Gives the control the keyboard focus (and so the pad's A and the
    // d-pad's walk); a hidden control takes it when shown.
    void SetFocus();

private:
    bool tabStop_ = true;
};

class TButton : public TWinControl {
public:
    TButton(TForm* owner, const String& name);
    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);
    // A flat button shows only its text, on whatever lies beneath it, and
    // underlines it while the pointer is over it.
    void SetFlat(bool value);
    // A button that is down shows so (a flat one underlined) and tells
    // assistive technology it is pressed. A click leaves it as it was.
    void SetDown(bool value);
    bool Down() const { return down_; }

private:
    void languageChanged() override;
    String caption_;
    bool down_ = false;
};

class TCheckBox : public TWinControl {
public:
    TCheckBox(TForm* owner, const String& name);
    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);
    bool Checked() const { return checked_; }
    // A new value runs the click handler; the current value runs nothing.
    void SetChecked(bool value);

private:
    void languageChanged() override;
    String caption_;
    bool checked_ = false;
    friend struct PlatformSide;
};

// Radio buttons of one parent form one group: checking one clears the others;
// unchecking one changes only that one.
class TRadioButton : public TWinControl {
public:
    TRadioButton(TForm* owner, const String& name);
    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);

private:
    void languageChanged() override;
    String caption_;
    bool checked_ = false;
    friend struct PlatformSide;
};

// A drop-down list to pick one of its items (Delphi's csDropDownList style):
// the box shows the item picked, a click or Alt+Down opens the list, the arrow
// keys pick the next or the one before. Its items are shown as given, in no
// language's look-up (the menu's language names are each in its own language).
class TComboBox : public TWinControl {
public:
    TComboBox(TForm* owner, const String& name);
    void SetItems(const std::vector<String>& items);
    const std::vector<String>& Items() const { return items_; }
    // The item picked, or -1 for none. Setting it runs no handler.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // Runs when the player picks an item (also the one picked already).
    TNotifyEvent OnChange;
    // A flat box shows only its item and its arrow, on whatever lies beneath
    // it, and underlines the item while the pointer or the focus is on it.
    void SetFlat(bool value);
    // What assistive technology calls the box, in the chosen language; not
    // drawn (a label beside the box shows what it sets).
    void SetCaption(const String& caption);
    const String& Caption() const { return caption_; }

private:
    void languageChanged() override;
    std::vector<String> items_;
    int itemIndex_ = -1;
    String caption_;
    friend struct PlatformSide;
};

// The lines of a memo.
class TStrings {
public:
    explicit TStrings(std::function<void()> changed) : changed_(std::move(changed)) { }
    void Add(const String& line);
    void Clear();
    int Count() const { return static_cast<int>(lines_.size()); }
    const String& operator[](int index) const { return lines_.at(static_cast<size_t>(index)); }
    // The lines joined by line breaks.
    String Text() const;
    void SetText(const String& text);

private:
    std::vector<String> lines_;
    std::function<void()> changed_;
};

// A memo's widget is made when the memo is first shown: the menu holds three
// memos and shows one.
class TMemo : public TWinControl {
public:
    TMemo(TForm* owner, const String& name);
    TStrings Lines;
    void SetReadOnly(bool value);
    void SetAlignment(TAlignment alignment);
    void SetScrollBars(TScrollStyle style);
    void SetWordWrap(bool value);
    void SetBorder(bool value);
    // The lines as shown: the whole text looked up in the chosen language.
    String ShownText() const;

private:
    void linesChanged();
    void languageChanged() override;
    void showLines(); // hands the lines to the widget, if it lacks them
    void applySettings();
    bool readOnly_ = false;
    TAlignment alignment_ = TAlignment::LeftJustify;
    TScrollStyle scrollBars_ = TScrollStyle::None;
    bool wordWrap_ = true;
    bool border_ = true;
    friend struct PlatformSide;
};

class TEdit : public TWinControl {
public:
    TEdit(TForm* owner, const String& name);
    String Text() const;
    void SetText(const String& text);
    // Every typed character, Enter as 13, before the edit takes it; setting Key
    // to 0 swallows the character.
    TKeyPressEvent OnKeyPress;
    // When set, characters it refuses never reach the edit (typed or pasted).
    std::function<bool(char32_t)> AcceptsChar;
};
