// The readers of large stored files: the main ini through the options' export and import
// (213 KB), the registry hive at 32,000 keys (a read and a write), and an ExtTX text blob of
// 4.6 MB in 1 KB blocks. Each must take time linear in the file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/rtl/Files.h"
#include "platform/textcontrol/TextDocument.h"
#include "platform/textcontrol/TxData.h"
#include "platform/winapi/Registry.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/VrOptions.h"
#include "tables/TXBlobs.h"

namespace {

// The folder is made first because a file stream creates none. Binary mode keeps the line ends as
// given, and the temporary stream closes with the statement, so the file can be read right
// afterwards.
void WriteFile(const std::string& path, const std::string& bytes) {
    rtl::ForceDirectories(rtl::ExtractFilePath(path));
    std::ofstream(path, std::ios::binary) << bytes;
}

// --- the main ini ---------------------------------------------------------------------------

// A main ini of about 213 KB as a long-used installation has it: the base directories, 20
// option sections of 60 keys and 3,100 small sections of window settings.
struct SuiteIni {
    // Points the registry, run and configuration directories into the temporary root before a
    // benchmark creates its options object. The benchmarks therefore declare this object first,
    // which also makes it the last one destroyed.
    SuiteIni() {
        setenv("VELCON_REGISTRY_DIR", (root.Path() + "reg").c_str(), 1);
        setenv("VELCON_RUN_DIR", (root.Path() + "run").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root.Path() + "home").c_str(), 1);
        // Names a program in the same folder as mainIni. The setting is global, so the destructor
        // clears it again.
        runtime::SetRunningProgramFile(root.Path() + "prog/VELCON.EXE");
        std::string text = "[BasisVerzeichnisse]\r\n";
        for (const char* key : {"Adressen", "Stamm", "Floskeln", "Forms", "Texte", "Beweg", "Lager", "User"})
            text += std::string(key) + "=" + root.Path() + "daten/\r\n";
        for (int s = 0; s < 20; ++s) {
            text += "[Bereich" + std::to_string(s) + "]\r\n";
            // The number combines section and key: key 7 of section 3 reads "Wert 3007 abcdefg",
            // so no two option values are alike.
            for (int k = 0; k < 60; ++k)
                text += "Schluessel" + std::to_string(k) + "=Wert " + std::to_string(s * 1000 + k) +
                        " abcdefg\r\n";
        }
        // These sections hold little text each, so a reader that searches all sections for each
        // one would show up as time growing with the square of their number.
        for (int s = 0; s < 3100; ++s)
            text += "[Fenster" + std::to_string(s) + "]\r\nLeft=120\r\nTop=80\r\nWidth=640\r\nHeight=480\r\n";
        WriteFile(mainIni, text);
    }
    ~SuiteIni() { runtime::SetRunningProgramFile(""); }

    // Must stay ahead of the two paths below, whose initializers use it.
    rtl::TempDir root{"readers_bench"};
    std::string mainIni = root.Path() + "prog/VARLO.INI";
    std::string exported = root.Path() + "export.ini";
};

void BM_OptionsExport(benchmark::State& state) {
    SuiteIni suite;
    runtime::TVrOptions options;
    options.SetVarloIni(new runtime::TVrIniFile(suite.mainIni));
    for (auto _ : state) {
        // Each pass has to write a new file instead of meeting the one from the pass before.
        rtl::DeleteFile(suite.exported);
        options.ExportToFile(suite.exported);
    }
    // Throughput is measured against the main ini, the input of the export; the import counts the
    // exported file instead.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rtl::FileSize(suite.mainIni)));
}
BENCHMARK(BM_OptionsExport)->Unit(benchmark::kMillisecond);

void BM_OptionsImport(benchmark::State& state) {
    SuiteIni suite;
    runtime::TVrOptions options;
    options.SetVarloIni(new runtime::TVrIniFile(suite.mainIni));
    // Made once outside the loop, so each pass reads the same file and only the import is timed.
    options.ExportToFile(suite.exported);
    for (auto _ : state)
        benchmark::DoNotOptimize(options.ImportFromFile(suite.exported));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rtl::FileSize(suite.exported)));
}
BENCHMARK(BM_OptionsImport)->Unit(benchmark::kMillisecond);

// --- the registry ---------------------------------------------------------------------------

// A user hive of 32,000 keys with two values each.
struct LargeHive {
    // Writes the hive as a text file into the directory named by the environment variable, so it
    // must run before the first registry object is made.
    LargeHive() {
        setenv("VELCON_REGISTRY_DIR", root.Path().c_str(), 1);
        std::string text;
        for (int k = 0; k < 32000; ++k) {
            text += "[Software\\Varlo Tavk\\Liste\\Eintrag" + std::to_string(k) + "]\n";
            text +=
                "Name=Eintrag " + std::to_string(k) + "\nPfad=/daten/eintrag" + std::to_string(k) + "\n\n";
        }
        WriteFile(root.File("user.ini"), text);
    }
    rtl::TempDir root{"readers_bench"};
};

// A new registry object per pass, so opening is part of the measured time and not only the read.
void BM_RegistryRead(benchmark::State& state) {
    LargeHive hive;
    int k = 0;
    for (auto _ : state) {
        winapi::TRegistry reg(winapi::KEY_READ);
        // The factor 7919 shares no divisor with 32000, so the keys come in scattered order and
        // none repeats until all have been visited: 0, 7919, 15838, 23757, 31676, 7595.
        reg.OpenKeyReadOnly("Software\\Varlo Tavk\\Liste\\Eintrag" + std::to_string(k++ * 7919 % 32000));
        benchmark::DoNotOptimize(reg.ReadString("Pfad"));
    }
}
BENCHMARK(BM_RegistryRead)->Unit(benchmark::kMillisecond);

void BM_RegistryWrite(benchmark::State& state) {
    LargeHive hive;
    int k = 0;
    for (auto _ : state) {
        winapi::TRegistry reg;
        // The counter is raised only in the value below, so key and value belong to the same pass:
        // pass 1 writes "/neu/1" into Eintrag7919. Each pass writes a different text.
        reg.OpenKey("Software\\Varlo Tavk\\Liste\\Eintrag" + std::to_string(k * 7919 % 32000), false);
        reg.WriteString("Pfad", "/neu/" + std::to_string(k++));
    }
}
BENCHMARK(BM_RegistryWrite)->Unit(benchmark::kMillisecond);

// --- ExtTX blobs ----------------------------------------------------------------------------

// An ExtTX blob without field records holding `blocks` TX blocks of about 1 KB of text each.
std::string ExtTXBlob(int blocks) {
    // The explicit length is needed because the header contains zero bytes, at which a plain C
    // string would end.
    std::string blob("\xAF\x01\0\0\0\0", 6);
    // Writes the lowest byte first, whatever the machine's own order: 4500 is 0x1194 and becomes
    // 94 11 00 00.
    auto put32 = [&blob](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            blob += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(static_cast<std::uint32_t>(blocks));
    for (int b = 0; b < blocks; ++b) {
        textcontrol::TextDocument doc;
        std::u32string line = U"Absatz " + textcontrol::PlainTextToChars(std::to_string(b)) + U": " +
                              std::u32string(40, U'x') + U'\n';
        std::u32string text;
        // Adds whole lines until 1,000 characters are reached. In block 0 a line has 51
        // characters, so 20 lines make 1,020.
        while (text.size() < 1000)
            text += line;
        doc.Insert(0, text, textcontrol::CharFormat{});
        std::string data = textcontrol::SaveTXData(doc);
        // The length goes ahead of the data, so the block has to be saved completely before
        // anything is appended.
        put32(static_cast<std::uint32_t>(data.size()));
        blob += data;
    }
    return blob;
}

// The blob and the converter are made once, so the loop times the conversion alone.
void BM_ExtTXToText(benchmark::State& state) {
    const std::string blob = ExtTXBlob(static_cast<int>(state.range(0)));
    TTXConvertObject conv;
    for (auto _ : state)
        benchmark::DoNotOptimize(conv.ConvertExtTXtoText(blob));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(blob.size()));
    state.counters["blob_MB"] = static_cast<double>(blob.size()) / 1e6;
}
BENCHMARK(BM_ExtTXToText)->Arg(4500)->Unit(benchmark::kMillisecond);

}  // namespace
