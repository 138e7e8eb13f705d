#pragma once
// The program with large archives, through the Qt views on the offscreen
// screen: "tasi.dat" and "tasicat.dat" of the lines asked for, written as the
// program writes them (sorted) or copied from a folder where they were
// written before (a process that measures its own memory must not have built
// them itself).
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "calculation/MainForm.h"
#include "forms/Text.h"
#include "platform/Files.h"
#include "support/ProgrammaBench.h"

namespace quotara::bench {

// Owner i / 1000 of the register, 300 municipalities, one address per line.
inline std::string RigaCatasto(int i) {
  const std::string n = std::to_string(i);
  return "PROPRIETARIO " + std::to_string(i / 1000) + ";CITTÀ " + std::to_string(i % 300) + ";VIA DELLA LIBERTÀ " + n +
         ";0;" + n + ";A;" + std::to_string(i % 90) + ";" + n + ";3;A/2;2;5,5;90;100;1.234,56;;;nota " + n;
}

// Which archives hold lines.
enum class Archivi { Calcoli = 1, Catasto = 2, Entrambi = 3 };

// Writes the archives of `righe` lines into `cartella` ("tasi.dat" kept in
// file order by the calculation page and sorted by the archive page's list;
// the program writes both sorted, as here).
inline void ScriviArchivi(const std::string& cartella, int righe, Archivi quali = Archivi::Entrambi) {
  if (righe <= 0) return;
  if (static_cast<int>(quali) & static_cast<int>(Archivi::Calcoli)) {
    std::vector<std::string> linee = RigheTasi(righe, 3);
    std::stable_sort(linee.begin(), linee.end(),
                     [](const std::string& a, const std::string& b) { return forms::compareNoCase(a, b) < 0; });
    platform::writeLinesAtomic(cartella + "/tasi.dat", linee);
  }
  if (static_cast<int>(quali) & static_cast<int>(Archivi::Catasto)) {
    std::vector<std::string> linee;
    linee.reserve(static_cast<size_t>(righe));
    for (int i = 0; i < righe; ++i) linee.push_back(RigaCatasto(i));
    platform::writeLinesAtomic(cartella + "/tasicat.dat", linee);
  }
}

class ProgrammaGrande : public ProgrammaBench {
 public:
  // With `preparati`, the archives are copied from that folder (those it holds).
  explicit ProgrammaGrande(int righe, Archivi quali = Archivi::Entrambi, const std::string& preparati = "")
      : ProgrammaBench(true), righe_(righe) {
    if (preparati.empty()) {
      ScriviArchivi(cartella().percorso(), righe, quali);
    } else {
      for (const char* nome : {"tasi.dat", "tasicat.dat"})
        if (std::filesystem::exists(preparati + "/" + nome))
          std::filesystem::copy_file(preparati + "/" + nome, cartella().file(nome));
    }
    // Reports are written, not opened: a do-nothing "xdg-open" comes first.
    const std::string bin = cartella().file("bin");
    ::mkdir(bin.c_str(), 0700);
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 0\n";
    ::chmod((bin + "/xdg-open").c_str(), 0700);
    const char* path = std::getenv("PATH");
    pathPrima_ = path ? path : "";
    ::setenv("PATH", (bin + (path ? ":" + pathPrima_ : "")).c_str(), 1);
  }
  ~ProgrammaGrande() { ::setenv("PATH", pathPrima_.c_str(), 1); }
  int righe() const { return righe_; }
  ProgrammaGrande(const ProgrammaGrande&) = delete;
  ProgrammaGrande& operator=(const ProgrammaGrande&) = delete;
  shell::Principale& frame() { return app().form<shell::Principale>(); }
  void comando(int n) {
    consegna([this, n] { frame().EseguiComando(n); });
  }
  // The frame with the calculation page, as the start-up leaves it.
  void avvia() {
    consegna([this] {
      calculation::MainForm& pagina = app().form<calculation::MainForm>();
      pagina.Azzera();
      pagina.Show();
    });
    disegna();
  }
  // Lets the views draw, and the widgets of the windows that closed go, as
  // the program's event loop does between two inputs.
  void disegna() const {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The archives read again when next asked for, as by a program just
  // started: their modification time moves back by a second each time (a
  // missing file stays missing). Then a pause of the file clock, so that
  // the read does not fall in the tick of that change.
  void rinnova(std::initializer_list<const char*> nomi) {
    ++rinnovi_;
    for (const char* nome : nomi) {
      timespec tempi[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600 - rinnovi_, 0}};
      ::utimensat(AT_FDCWD, cartella().file(nome).c_str(), tempi, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }

 private:
  int righe_;
  long rinnovi_ = 0;
  std::string pathPrima_;
};

}  // namespace quotara::bench
