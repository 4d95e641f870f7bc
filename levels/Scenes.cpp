// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The six level scenes: the story of the coming level (unless the quick game is
// chosen) while the clock stands still, the music and the level sound, and the
// level's pictures on the play field. A level picture that cannot be loaded is
// reported while the clock stands still; the scene then goes on with its other
// pictures, so the level always begins.
#include "GameState.h"
#include "Sound.h"
#include "StoryTexts.h"
#include "Unit1.h"

namespace {

const char* const Music = ".\\snd\\music.wav";
const char* const LevelSound = ".\\snd\\level.wav";
const char* const DrinkSprite = ".\\img\\Pito.gif";
const char* const MugSprite = ".\\img\\Tuplak.gif";

void stopSound()
{
    sndPlaySound("null", SND_ASYNC | SND_LOOP);
}

// The story part of a scene: the clock stops, the story is told, the level
// sound follows. Level 1 keeps the menu music playing under its story; the other
// levels start the music afresh.
void tellStory(TForm1& form, int level)
{
    form.SetGameTimers(false);
    if (level != 1 && form.CheckBoxZvuk->Checked())
        sndPlaySound(Music, SND_ASYNC | SND_LOOP);
    ShowMessage(StoryMessage(level));
    stopSound();
    if (form.CheckBoxZvuk->Checked())
        sndPlaySound(LevelSound, SND_ASYNC);
    form.SetGameTimers(true);
}

String levelFolder(int level)
{
    return ".\\img\\level" + IntToStr(level) + "\\";
}

void loadPictures(TForm1& form, int level)
{
    const String folder = levelFolder(level);
    CestaVodnak = folder + "Vodnak.jpg";
    CestaBumbal = folder + "Bumbal.jpg";
    CestaPito = DrinkSprite;
    CestaPozadi = folder + "Pozadi.jpg";
    CestaTuplak = MugSprite;

    form.LoadPictureReporting(form.Vodnak, CestaVodnak);
    form.LoadPictureReporting(form.Bumbal, CestaBumbal);
    TGIFImage* drinks[] = {form.Pito1, form.Pito2, form.Pito3, form.Pito4, form.Pito5};
    const int drinksInLevel = level < 5 ? level : 5;
    for (int i = 0; i < drinksInLevel; ++i)
        drinks[i]->LoadFromFile(DrinkSprite);
    form.LoadPictureReporting(form.Pozadi, CestaPozadi);
    form.Tuplak->LoadFromFile(MugSprite);
}

// The next level's pictures are made ready while this one is played, so that
// its start does not hold the drinks in flight still.
void prepareNextLevel(TForm1& form, int level)
{
    if (level >= 6)
        return;
    const String folder = levelFolder(level + 1);
    for (const char* picture : {"Vodnak.jpg", "Bumbal.jpg", "Pozadi.jpg"})
        form.PreparePicture(folder + picture);
}

void runScene(TForm1& form, int level)
{
    if (!form.CheckBoxRR->Checked())
        tellStory(form, level);
    else if (level == 1)
        stopSound(); // the quick game ends the menu music at once
    if (VlastniObrazky)
        return;
    loadPictures(form, level);
    prepareNextLevel(form, level);
}

} // namespace

void TForm1::btnLevel1Click(TObject*)
{
    runScene(*this, 1);
}

void TForm1::btnLevel2Click(TObject*)
{
    runScene(*this, 2);
}

void TForm1::btnLevel3Click(TObject*)
{
    runScene(*this, 3);
}

void TForm1::btnLevel4Click(TObject*)
{
    runScene(*this, 4);
}

void TForm1::btnLevel5Click(TObject*)
{
    runScene(*this, 5);
}

void TForm1::btnLevel6Click(TObject*)
{
    runScene(*this, 6);
}
