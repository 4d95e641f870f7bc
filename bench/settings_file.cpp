// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file at size: a start-up pass (a new object and the 27 reads the
// pass makes) and a save (the 22 keys in one write) on a settings file of the
// given size, default 10 MB, and the peak memory of the whole run. The file is
// padded with other keys, in one of three shapes:
//   sections     sections of 100 keys each, CRLF (the default)
//   lf-lines     keys in one section, LF line ends, which the save makes CRLF
//   blank-lines  empty lines, LF, the most lines a size can hold
//
//   build/settings_file [megabytes] [shape]
#include "IniFile.h"

#include "Exception.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const Rows[] = {"Prvni", "Druhy", "Treti", "Ctvrty", "Paty"};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of this process (on a busy machine the wall clock says more about the neighbours).
double cpuMs()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char** argv)
{
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string shape = argc > 2 ? argv[2] : "sections";
    if (shape != "sections" && shape != "lf-lines" && shape != "blank-lines") {
        std::fprintf(stderr, "shapes: sections, lf-lines, blank-lines\n");
        return 2;
    }
    char folder[] = "/tmp/vodnak2-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    const std::string path = std::string(folder) + "/Default.vd2";
    {
        std::ofstream file(path, std::ios::binary);
        const size_t target = static_cast<size_t>(megabytes * 1024 * 1024);
        std::string text;
        text.reserve(target + 100);
        if (shape == "sections") {
            for (int section = 0; text.size() < target; ++section) {
                text += "[Jine" + std::to_string(section) + "]\r\n";
                for (int key = 0; key < 100 && text.size() < target; ++key)
                    text += "Klic" + std::to_string(key) + "=nejaka hodnota " + std::to_string(key) + "\r\n";
            }
        } else if (shape == "lf-lines") {
            text += "[Jine]\n";
            for (int key = 0; text.size() < target; ++key)
                text += "Klic" + std::to_string(key) + "=nejaka hodnota\n";
        } else {
            text.assign(target, '\n');
        }
        file << text;
    }
    const int rounds = 3;
    double worstStart = 0, worstSave = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = cpuMs();
        TIniFile ini(path);
        for (const char* section : {"NejlepsiSkore", "JmenaHracu", "Obtiznost"})
            for (const char* row : Rows)
                ini.ReadString(section, row, "");
        for (const char* key : {"Vodnak", "Bumbal", "Pozadi", "Tuplak", "Pito"})
            ini.ReadString("CestyKObrazkum", key, "");
        for (const char* key : {"Nepic", "Malej", "Stredni", "Velkej", "Norek"})
            ini.ReadBool("Obtiznosti", key, false);
        ini.ReadBool("RychlaHra", "Hodnota", false);
        ini.ReadBool("Zvuk", "Hodnota", true);
        const double startMs = msSince(start);
        const double startCpu = cpuMs() - cpuStart;

        start = std::chrono::steady_clock::now();
        cpuStart = cpuMs();
        std::vector<TIniFile::Entry> entries;
        for (const char* section : {"NejlepsiSkore", "JmenaHracu", "Obtiznost"})
            for (const char* row : Rows)
                entries.push_back({section, row, std::to_string(round)});
        for (const char* key : {"Nepic", "Malej", "Stredni", "Velkej", "Norek"})
            entries.push_back({"Obtiznosti", key, BoolText(round % 2)});
        entries.push_back({"RychlaHra", "Hodnota", "0"});
        entries.push_back({"Zvuk", "Hodnota", "1"});
        try {
            ini.WriteStrings(entries);
        } catch (const Exception& e) {
            std::printf("save refused: %s\n", e.Message().c_str());
        }
        const double saveMs = msSince(start);
        const double saveCpu = cpuMs() - cpuStart;
        std::printf("round %d: start-up pass reads %.1f ms (CPU %.1f ms), save %.1f ms (CPU %.1f ms)\n", round + 1,
            startMs, startCpu, saveMs, saveCpu);
        worstStart = std::max(worstStart, startMs);
        worstSave = std::max(worstSave, saveMs);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "settings file of %.1f MB (%s): start-up pass at most %.1f ms, save at most %.1f ms, peak memory "
        "%.0f MB\n",
        megabytes, shape.c_str(), worstStart, worstSave, static_cast<double>(usage.ru_maxrss) / 1024);
    ::unlink(path.c_str());
    ::rmdir(folder);
    return 0;
}
