// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GameState.h"

#include "Language.h"
#include "Sound.h"
#include "Unit1.h"

// Holds the shared game variables and ties the reason for a pause to the two game timers and the
// sound. PauseGame suspends the timers and records the reason; ResumeGame accepts only that same
// reason and clears it through ForgetPause.
int Level = 1;
bool VlastniObrazky = false;
bool Zasah = false;
bool BonusZobrazen = false;
int Cas = 0;
int Body = 0;
int VysledneBody = 0;
int Rychlost = 0;
int PocetPauz = 0;
String CestaVodnak;
String CestaBumbal;
String CestaPito;
String CestaPozadi;
String CestaTuplak;
String NazevObtiznosti;
std::unique_ptr<TIniFile> IniFile;

String StatusCaption()
{
    // TRANSLATORS: the window title in play: "--- Vodnak 2 ---  Obtížnost: <difficulty> ---
    // Body: <points> --- čas: <seconds left> --- Level: <1-6>".
    return "--- Vodnak 2 ---  " + TrIn("title bar", "Obtížnost:") + " " + Tr(NazevObtiznosti) + " --- "
        + TrIn("title bar", "Body:") + " " + IntToStr(Body) + " --- " + TrIn("title bar", "čas:") + " " + IntToStr(Cas)
        + " --- " + TrIn("title bar", "Level:") + " " + IntToStr(Level);
}

namespace {

PauseReason standingStillFor = PauseReason::None;

} // namespace

bool GameOn(const TForm1& form)
{
    return !form.btnPrvni->Visible();
}

bool GameOnField(const TForm1& form)
{
    return form.Vodnak->Visible();
}

bool GameRunning(const TForm1& form)
{
    return form.Timer1->Enabled() && form.Casovac->Enabled();
}

PauseReason GamePause()
{
    return standingStillFor;
}

bool PauseGame(TForm1& form, PauseReason reason)
{
    if (reason == PauseReason::None || !GameRunning(form))
        return false;
    form.Timer1->Suspend();
    form.Casovac->Suspend();
    if (reason == PauseReason::Away)
        PauseSound(true);
    standingStillFor = reason;
    return true;
}

bool ResumeGame(TForm1& form, PauseReason reason)
{
    // None needs its own test: with no pause held, standingStillFor is None too, so the comparison
    // alone would let the call through and resume the timers.
    if (reason == PauseReason::None || standingStillFor != reason)
        return false;
    ForgetPause();
    // With the villain hidden the timers stay as they are, yet the pause is already cleared and
    // the result is still true.
    if (GameOnField(form)) {
        form.Timer1->Resume();
        form.Casovac->Resume();
    }
    return true;
}

void ForgetPause()
{
    // Tested before the reason is cleared, or the sound paused for Away would stay paused.
    if (standingStillFor == PauseReason::Away)
        PauseSound(false);
    standingStillFor = PauseReason::None;
}
