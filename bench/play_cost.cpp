// Plays a quick game on the real clock, drawn offscreen, at zoom 1 and zoom 2,
// and prints the processor time and the frame ticks per second of each. The
// mug is put back in the middle now and then so that the game runs the whole
// time; boxes are answered at once and sounds are only recorded.
//
//   build/play_cost [seconds per zoom]     (default 5; run from the repository root)
#include "Application.h"
#include "GameState.h"
#include "Sound.h"
#include "Unit1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct SilentBoxes : DialogSeam {
    void message(const String&, const String&) override { }
    void error(const String&, const String&) override { }
};

struct Row {
    double cpuPerSecond;
    double ticksPerSecond;
};

Row play(QApplication& app, double zoom, double seconds)
{
    Form1->SetZoom(zoom);
    Form1->CheckBoxRR->SetChecked(true);
    Form1->btnPrvni->Click();
    int ticks = 0;
    const auto tick = Form1->Timer1->OnTimer;
    Form1->Timer1->OnTimer = [&](TObject* sender, int lag) {
        ++ticks;
        tick(sender, lag);
    };
    QTimer keepPlaying;
    QObject::connect(&keepPlaying, &QTimer::timeout, [] {
        Form1->Tuplak->SetLeft(Form1->Vodnak->Left() + 300);
        Cas = 20;
    });
    keepPlaying.start(500);
    const double before = cpuSeconds();
    QTimer::singleShot(int(seconds * 1000), &app, &QApplication::quit);
    app.exec();
    const double cpu = cpuSeconds() - before;
    Form1->Timer1->OnTimer = tick;
    Form1->btnZnovuClick(Form1);
    return {1000.0 * cpu / seconds, ticks / seconds};
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings; // the player's own settings stay untouched
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    Application->Initialize();
    Application->SetTitle("--- Vodnak 2 ---");
    SilentBoxes boxes;
    InstallDialogSeam(&boxes);
    SoundRecorder sounds;
    InstallSoundBackend(&sounds);
    Application->CreateForm(Form1);
    Form1->SetWindowState(TWindowState::Normal);
    Form1->SetClientSize(1024, 768);
    Form1->Show();
    auto* app = static_cast<QApplication*>(QCoreApplication::instance());

    const Row one = play(*app, 1, seconds);
    const Row two = play(*app, 2, seconds);
    std::printf("quick game in play, %.1f s per zoom, field of 1024 x 768 game pixels\n", seconds);
    std::printf("zoom 1:  CPU %.1f ms per second, %.1f frame ticks per second\n", one.cpuPerSecond, one.ticksPerSecond);
    std::printf("zoom 2:  CPU %.1f ms per second, %.1f frame ticks per second\n", two.cpuPerSecond, two.ticksPerSecond);
    std::printf("zoom 2 costs %.2f times zoom 1\n", two.cpuPerSecond / one.cpuPerSecond);
    InstallSoundBackend(nullptr);
    InstallDialogSeam(nullptr);
    return 0;
}
