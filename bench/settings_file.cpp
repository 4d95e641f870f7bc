// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file at size: a start-up pass (a new object and the 27 reads the
// pass makes) and a save (the 22 keys in one write) on a settings file of the
// given size, default 10 MB, padded with sections of other keys.
//
//   build/settings_file [megabytes]
#include "IniFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <fstream>
#include <string>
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
    char folder[] = "/tmp/vodnak2-bench-XXXXXX";
    if (!::mkdtemp(folder))
        return 1;
    const std::string path = std::string(folder) + "/Default.vd2";
    {
        std::ofstream file(path, std::ios::binary);
        const size_t target = static_cast<size_t>(megabytes * 1024 * 1024);
        size_t written = 0;
        for (int section = 0; written < target; ++section) {
            const std::string header = "[Jine" + std::to_string(section) + "]\r\n";
            file << header;
            written += header.size();
            for (int key = 0; key < 100 && written < target; ++key) {
                const std::string line = "Klic" + std::to_string(key) + "=nejaka hodnota " + std::to_string(key)
                    + "\r\n";
                file << line;
                written += line.size();
            }
        }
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
        ini.WriteStrings(entries);
        const double saveMs = msSince(start);
        const double saveCpu = cpuMs() - cpuStart;
        std::printf("round %d: start-up pass reads %.1f ms (CPU %.1f ms), save %.1f ms (CPU %.1f ms)\n", round + 1,
            startMs, startCpu, saveMs, saveCpu);
        worstStart = std::max(worstStart, startMs);
        worstSave = std::max(worstSave, saveMs);
    }
    std::printf("settings file of %.1f MB: start-up pass at most %.1f ms, save at most %.1f ms\n", megabytes,
        worstStart, worstSave);
    ::unlink(path.c_str());
    ::rmdir(folder);
    return 0;
}
