// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one window. Its client area holds the controls; the form paints the
// graphic controls in creation order and routes clicks and keys.
#pragma once

#include "Controls.h"

#include <cstdint>

enum class TWindowState { Normal, Minimized, Maximized };

// Limits of the window's outer size (frame and title bar included), given to
// the window manager as size hints. Where the screen is smaller than the
// minimum, the hint shrinks to the screen, so the window can still be maximised.
struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    bool operator==(const TSizeConstraints&) const = default;
};
enum class TFormStyle { Normal, StayOnTop };

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

// Virtual key codes the game looks at.
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_ESCAPE = 27;
constexpr uint16_t VK_F1 = 112;

struct FormPeer;

class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    const String& Caption() const { return caption_; }
    void SetCaption(const String& caption);

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    // Outer size, frame and title bar included.
    int Width() const;
    int Height() const;
    void SetWidth(int value);
    void SetHeight(int value);

    // The zoom of the window's content: pictures, texts, controls, the cursor
    // and where clicks land are scaled by it, on top of the screen's own
    // scaling. Sizes and positions stay in the game's own pixels: ClientWidth
    // is the window's width divided by the zoom. A change runs OnResize.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // The zooms Ctrl+Plus and Ctrl+Minus step through; Ctrl+0 goes back to 1.
    // Before Ctrl+Plus takes the next step OnCanZoom is asked, and a handler
    // that clears Allow keeps the zoom where it is. After a change by key
    // OnZoom runs.
    static const std::vector<double>& ZoomSteps();
    std::function<void(TObject* Sender, double NewZoom, bool& Allow)> OnCanZoom;
    TNotifyEvent OnZoom;
    // Makes a picture file ready ahead of its load (the next level's
    // pictures): read a second later, decoded and scaled for the window's
    // zoom away from its thread. A picture control that then loads
    // the same file shows it at once. Costs the caller nothing.
    void PreparePicture(const String& fileName);

    // Smooth motion: a sprite moved by a step in a frame tick is drawn sliding
    // from its place before the tick to its new one over the tick's interval,
    // painted at the screen's rate; clicks hit it where it is drawn. Off (the
    // default), every sprite is drawn at its place, a step per tick.
    void SetSmoothMotion(bool value);
    bool SmoothMotion() const;

    // Full screen: no frame and no title bar. F11 and the desktop's own
    // full-screen key switch it on and off; after a switch by key
    // OnFullScreen runs. Leaving it gives back the state the window had.
    bool FullScreen() const;
    void SetFullScreen(bool value);
    TNotifyEvent OnFullScreen;
    // Where the caption is drawn while the title bar is gone (full screen): a
    // band of the client area, in the game's pixels, with the caption centred
    // in it in the window's font, light on the window's colour. Nothing is
    // drawn there in a window.
    void SetCaptionBand(int left, int top, int width, int height);

    const TSizeConstraints& Constraints() const { return constraints_; }
    void SetConstraints(const TSizeConstraints& constraints);

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    void SetFormStyle(TFormStyle style);
    TFormStyle FormStyle() const { return style_; }
    void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetColor(TColor color);
    void SetFont(const TFont& font) { font_ = font; }
    const TFont& Font() const { return font_; }
    void SetCursor(TCursor cursor);
    bool KeyPreview = false;

    TNotifyEvent OnCreate;
    TNotifyEvent OnResize;
    // The window was minimised or hidden by the window system, and shown
    // again. Losing the focus to another window is neither.
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnKeyDown;
    // Runs after the language changed (SetLanguage), once every control shows
    // its texts in the new one.
    TNotifyEvent OnLanguageChange;

    // The controls in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }
    TControl* FindControl(const String& name) const;
    // The topmost shown graphic control at a client point (nullptr when none).
    TControl* GraphicControlAt(int x, int y) const;
    // Tab order of windowed controls, first to last; it also holds for the
    // widgets made later.
    void SetTabOrder(const std::vector<TControl*>& order);

    // Runs the OnCreate handler (the application does this when it builds the window).
    void Create()
    {
        if (OnCreate)
            OnCreate(this);
    }
    // Shows the window in its window state, centred on the screen.
    void Show();
    bool Showing() const;

private:
    friend struct PlatformSide;
    // Every control shows its texts anew, in the language now chosen.
    void languageChanged();
    // The caption's band in the window's pixels, empty when none is drawn.
    void captionBand(int& left, int& top, int& width, int& height) const;
    void applyTabOrder();
    std::vector<TControl*> tabOrder_;
    std::unique_ptr<FormPeer> peer_;
    String caption_;
    std::vector<TControl*> controls_;
    std::vector<TObject*> components_; // what the window owns besides its controls (its timers)
    TSizeConstraints constraints_;
    double zoom_ = 1;
    int bandLeft_ = 0, bandTop_ = 0, bandWidth_ = 0, bandHeight_ = 0;
    TFormStyle style_ = TFormStyle::Normal;
    bool doubleBuffered_ = false;
    TFont font_;
};
