// The program with large archives, through the Qt views on the offscreen
// screen: "tasi.dat" and "tasicat.dat" of 0 (the same action without an
// archive, the base to subtract), 100,000 and 1,000,000 lines each. Every
// action is timed from the input to the end of what Qt draws for it, with
// every archive it reads read again as the first time in a session (the
// file's time moved before each run, so the shared lines are stale); the
// counter `mediana_ms` is the median of the runs (5 each).
//
//   FrameDopoSplash    the start-up as the user meets it: the splash for its two
//                      seconds while "tasi.dat" is read, then the frame with the
//                      calculation page drawn; `oltre_splash_ms` is what the
//                      frame comes after the splash's two seconds
//   Apertura/<pagina>  "Totali", "Archivio" or "Catasto" opened from the toolbar
//                      ("Catasto" reads "tasicat.dat", the others use the lines
//                      of "tasi.dat" that the start-up read)
//   Scelta/<lista>     the year filter of "Archivio" back to all years, a
//                      taxpayer on "Totali", an owner on "Catasto"
//   Tasto/<casella>    one letter typed into a combo of the calculation page
//   StampaArchivio     "archiviotasi.pdf" of every row of "Archivio"
//
// The memory of the pages is measured apart (MemoriaBench.cpp).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "archives/Archivio.h"
#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "desktop/QtDesktop.h"
#include "f24/Verifica.h"
#include "forms/Constants.h"
#include "forms/UserInput.h"
#include "frame/Avvio.h"
#include "frame/Principale.h"
#include "support/ProgrammaGrande.h"

namespace {

using Orologio = std::chrono::steady_clock;

using Programma = quotara::bench::ProgrammaGrande;

// Times `azione` for each run, with `prima` before it untimed.
void Misura(benchmark::State& state, const std::function<void()>& prima, const std::function<void()>& azione) {
  std::vector<double> ms;
  for (auto _ : state) {
    prima();
    const auto t0 = Orologio::now();
    azione();
    const auto t1 = Orologio::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) state.counters["mediana_ms"] = ms[ms.size() / 2];
}

template <class F>
void Registra(const char* nome, F f) {
  benchmark::RegisterBenchmark(nome, f)->Arg(0)->Arg(100000)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(
      benchmark::kMillisecond);
}

void FrameDopoSplash(benchmark::State& state) {
  Programma p(static_cast<int>(state.range(0)));
  std::vector<double> oltre;
  Misura(
      state,
      [&] {
        p.consegna([&] { p.app().unload<shell::Principale>(); });
        p.disegna();
        p.rinnova({"tasi.dat"});
      },
      [&] {
        const auto t0 = Orologio::now();
        // The program's own start-up: the read on its thread, the splash, the page.
        p.consegna([] { shell::AvviaProgramma(); });
        p.disegna();
        benchmark::DoNotOptimize(p.schermo()->widgetOf(p.frame())->grab());
        oltre.push_back(std::chrono::duration<double, std::milli>(Orologio::now() - t0).count() - 2000);
      });
  std::sort(oltre.begin(), oltre.end());
  if (!oltre.empty()) state.counters["oltre_splash_ms"] = oltre[oltre.size() / 2];
  if (p.app().form<calculation::MainForm>().List1.ListCount() != p.righe())
    state.SkipWithError("the archive was not loaded");
}

void Apertura(benchmark::State& state, int comando, std::initializer_list<const char*> letti) {
  Programma p(static_cast<int>(state.range(0)));
  p.avvia();
  Misura(
      state,
      [&] {
        p.comando(shell::Principale::Info);
        p.disegna();
        p.rinnova(letti);
      },
      [&] {
        p.comando(comando);
        p.disegna();
      });
}

void SceltaFiltro(benchmark::State& state) {
  Programma p(static_cast<int>(state.range(0)));
  p.avvia();
  p.comando(shell::Principale::Archivio);
  p.disegna();
  forms::ComboBox& anni = p.app().form<archives::Archivio>().Combo3;
  Misura(
      state,
      [&] {
        if (anni.ListCount() > 1) p.consegna([&] { forms::input::pickRow(anni, 1); });
        p.disegna();
      },
      [&] {
        if (anni.ListCount() > 0) p.consegna([&] { forms::input::pickRow(anni, 0); });
        p.disegna();
      });
}

// Two lists picked in turn: the timed pick always changes the choice.
void SceltaAlterna(benchmark::State& state, int comando, forms::ComboBox& (*lista)(shell::Applicazione&)) {
  Programma p(static_cast<int>(state.range(0)));
  p.avvia();
  p.comando(comando);
  p.disegna();
  forms::ComboBox& c = lista(p.app());
  int volta = 0;
  Misura(
      state, [] {},
      [&] {
        const int n = c.ListCount();
        if (n > 0) p.consegna([&] { forms::input::pickRow(c, (n / 2 + volta++) % n); });
        p.disegna();
      });
}

void Tasto(benchmark::State& state, forms::ComboBox& (*casella)(calculation::MainForm&)) {
  Programma p(static_cast<int>(state.range(0)));
  p.avvia();
  calculation::MainForm& pagina = p.app().form<calculation::MainForm>();
  forms::ComboBox& c = casella(pagina);
  p.consegna([&] { forms::input::focus(c); });
  p.disegna();
  // "CITTA 5", one letter at a time, then emptied again untimed.
  const std::string testo = "CITTA 5";
  size_t k = 0;
  Misura(
      state,
      [&] {
        if (k == testo.size()) {
          p.consegna([&] { c.setText(""); });
          p.disegna();
          k = 0;
        }
      },
      [&] {
        const char lettera = testo[k++];
        p.consegna([&] { forms::input::key(lettera, 0, lettera); });
        p.disegna();
      });
}

void StampaArchivio(benchmark::State& state) {
  Programma p(static_cast<int>(state.range(0)));
  p.avvia();
  p.comando(shell::Principale::Archivio);
  p.disegna();
  Misura(
      state, [] {},
      [&] {
        p.consegna([] { shell::Stampe().StampaArchivioPdf(); });
        p.disegna();
      });
}

const int kRegistrati = [] {
  Registra("FrameDopoSplash", FrameDopoSplash);
  Registra("Apertura/Totali", [](benchmark::State& s) { Apertura(s, shell::Principale::Totali, {}); });
  Registra("Apertura/Archivio", [](benchmark::State& s) { Apertura(s, shell::Principale::Archivio, {}); });
  Registra("Apertura/Catasto", [](benchmark::State& s) { Apertura(s, shell::Principale::Catasto, {"tasicat.dat"}); });
  Registra("Scelta/Filtro", SceltaFiltro);
  Registra("Scelta/Contribuente", [](benchmark::State& s) {
    SceltaAlterna(s, shell::Principale::Totali,
                  [](shell::Applicazione& a) -> forms::ComboBox& { return a.form<f24::Verifica>().Combo1; });
  });
  Registra("Scelta/Proprietario", [](benchmark::State& s) {
    SceltaAlterna(s, shell::Principale::Catasto,
                  [](shell::Applicazione& a) -> forms::ComboBox& { return a.form<archives::Immobili>().cboUtente; });
  });
  Registra("Tasto/Comune", [](benchmark::State& s) {
    Tasto(s, [](calculation::MainForm& f) -> forms::ComboBox& { return f.Combo2; });
  });
  Registra("Tasto/Contribuente", [](benchmark::State& s) {
    Tasto(s, [](calculation::MainForm& f) -> forms::ComboBox& { return f.Combo1; });
  });
  Registra("Tasto/Indirizzo", [](benchmark::State& s) {
    Tasto(s, [](calculation::MainForm& f) -> forms::ComboBox& { return f.Combo3; });
  });
  Registra("StampaArchivio", StampaArchivio);
  return 0;
}();

}  // namespace
