// The memory of the pages as the user's system sees it: the resident memory of
// the program after a page has opened, above the same program with archives
// of no line, for the size of the archives that page has read. Each figure
// comes from a program of its own (this benchmark program started again for
// one page), which finds its archives already written, so that the memory it
// measures is only the program's.
//
//   Memoria/<pagina>/<righe>  the start-up ("Avvio", the calculation page),
//                             "Totali" and "Archivio" with "tasi.dat" of
//                             <righe> lines as the only archive; "Catasto"
//                             with "tasicat.dat" alone, an owner chosen
//   Memoria/Sessione/<righe>  both archives; the start-up, then "Totali",
//                             "Archivio" and "Catasto" in turn, each after
//                             the last, for what the session has read so far
//
// Counters: `sopra_MB` the memory above the program without lines (millions
// of bytes), `archivi_MB` the archives read, `rapporto` the one for the other;
// for the session, one `rapporto_<pagina>` after each page.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "archives/Immobili.h"
#include "forms/UserInput.h"
#include "support/ProgrammaGrande.h"
#include "platform/Memory.h"

extern char** environ;

namespace {

using quotara::bench::Archivi;

constexpr const char* kCaso = "QUOTARA_MEMORIA_CASO";        // "<pagina>/<righe>" in the program measured
constexpr const char* kArchivi = "QUOTARA_MEMORIA_ARCHIVI";  // the folder of its archives
constexpr const char* kEsito = "QUOTARA_MEMORIA_ESITO";      // where it writes what it measured

struct Pagina {
  const char* nome;
  int comando;  // 0: the start-up alone
  Archivi legge;
};
const Pagina kPagine[] = {
    {"Avvio", 0, Archivi::Calcoli},
    {"Totali", shell::Principale::Totali, Archivi::Calcoli},
    {"Archivio", shell::Principale::Archivio, Archivi::Calcoli},
    {"Catasto", shell::Principale::Catasto, Archivi::Catasto},
};

const Pagina& PaginaDi(const std::string& nome) {
  for (const Pagina& p : kPagine)
    if (nome == p.nome) return p;
  throw std::invalid_argument(nome);
}

// --- The program measured ----------------------------------------------------------

void Apri(quotara::bench::ProgrammaGrande& p, const Pagina& pagina) {
  if (pagina.comando == 0) return;
  p.comando(pagina.comando);
  p.disegna();
  if (pagina.comando == shell::Principale::Catasto) {
    forms::ComboBox& proprietari = p.app().form<archives::Immobili>().cboUtente;
    if (proprietari.ListCount() > 0) p.consegna([&] { forms::input::pickRow(proprietari, 0); });
    p.disegna();
  }
}

// Opens what the case names and writes the resident memory after each page,
// a line "<pagina> <kB>" each.
void ProgrammaMisurato(benchmark::State& state) {
  const std::string caso = std::getenv(kCaso);
  const std::string nome = caso.substr(0, caso.find('/'));
  const int righe = std::atoi(caso.c_str() + caso.find('/') + 1);
  std::ofstream esito(std::getenv(kEsito));
  for (auto _ : state) {
    quotara::bench::ProgrammaGrande p(righe, Archivi::Entrambi, std::getenv(kArchivi));
    p.avvia();
    if (nome == "Sessione") {
      for (const Pagina& pagina : kPagine) {
        Apri(p, pagina);
        esito << pagina.nome << ' ' << platform::residentKilobytes() << '\n';
      }
    } else {
      const Pagina& pagina = PaginaDi(nome);
      Apri(p, pagina);
      esito << pagina.nome << ' ' << platform::residentKilobytes() << '\n';
    }
    state.SetIterationTime(1e-3);
  }
}

// --- The measurement ---------------------------------------------------------------

// A folder with the archives of `righe` lines of `quali`, written once for the
// whole run and removed at its end.
class Preparati {
 public:
  ~Preparati() {
    for (const auto& [chiave, cartella] : cartelle_) std::filesystem::remove_all(cartella);
  }
  const std::string& cartella(int righe, Archivi quali) {
    const auto chiave = std::make_pair(righe, static_cast<int>(quali));
    auto trovata = cartelle_.find(chiave);
    if (trovata != cartelle_.end()) return trovata->second;
    char modello[] = "/tmp/quotara-memoria-XXXXXX";
    if (!::mkdtemp(modello)) throw std::runtime_error("mkdtemp");
    quotara::bench::ScriviArchivi(modello, righe, quali);
    return cartelle_.emplace(chiave, modello).first->second;
  }

 private:
  std::map<std::pair<int, int>, std::string> cartelle_;
};

Preparati& preparati() {
  static Preparati p;
  return p;
}

double MbDi(const std::string& cartella, Archivi quali) {
  double mb = 0;
  const std::pair<Archivi, const char*> file[] = {{Archivi::Calcoli, "tasi.dat"}, {Archivi::Catasto, "tasicat.dat"}};
  for (const auto& [archivio, nome] : file) {
    struct stat st {};
    if ((static_cast<int>(quali) & static_cast<int>(archivio)) && ::stat((cartella + "/" + nome).c_str(), &st) == 0)
      mb += static_cast<double>(st.st_size) / 1e6;
  }
  return mb;
}

// The memory after each page of a program of its own, in bytes.
std::vector<std::pair<std::string, double>> Misura(const std::string& caso, const std::string& archivi) {
  char modello[] = "/tmp/quotara-esito-XXXXXX";
  const int fd = ::mkstemp(modello);
  if (fd < 0) throw std::runtime_error("mkstemp");
  ::close(fd);
  std::vector<std::string> ambiente;
  for (char** e = environ; *e; ++e) ambiente.emplace_back(*e);
  ambiente.push_back(std::string(kCaso) + "=" + caso);
  ambiente.push_back(std::string(kArchivi) + "=" + archivi);
  ambiente.push_back(std::string(kEsito) + "=" + modello);
  std::vector<char*> env;
  for (std::string& v : ambiente) env.push_back(v.data());
  env.push_back(nullptr);
  std::string programma = std::filesystem::read_symlink("/proc/self/exe");
  std::string filtro = "--benchmark_filter=ProgrammaMisurato";
  char* argv[] = {programma.data(), filtro.data(), nullptr};
  // What it prints of its own is not this program's report.
  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int stato = 0;
  const int avviato = ::posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&azioni);
  if (avviato != 0 || ::waitpid(pid, &stato, 0) != pid || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
    throw std::runtime_error("the program measured failed: " + caso);
  std::vector<std::pair<std::string, double>> esito;
  std::ifstream in(modello);
  std::string pagina;
  for (long kb; in >> pagina >> kb;) esito.emplace_back(pagina, static_cast<double>(kb) * 1024);
  std::filesystem::remove(modello);
  return esito;
}

void Memoria(benchmark::State& state, const std::string& nome) {
  const int righe = static_cast<int>(state.range(0));
  const bool sessione = nome == "Sessione";
  const Archivi quali = sessione ? Archivi::Entrambi : PaginaDi(nome).legge;
  std::vector<std::pair<std::string, double>> con, senza;
  for (auto _ : state) {
    try {
      con = Misura(nome + "/" + std::to_string(righe), preparati().cartella(righe, quali));
      senza = Misura(nome + "/0", preparati().cartella(0, quali));
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    state.SetIterationTime(1e-3);
  }
  if (con.size() != senza.size() || con.empty()) return state.SkipWithError("no figure");
  const std::string& cartella = preparati().cartella(righe, quali);
  if (!sessione) {
    const double sopra = con[0].second - senza[0].second, archivi = MbDi(cartella, quali) * 1e6;
    state.counters["sopra_MB"] = sopra / 1e6;
    state.counters["archivi_MB"] = archivi / 1e6;
    state.counters["rapporto"] = sopra / archivi;
    return;
  }
  // What the session has read after each page.
  int letti = 0;
  for (size_t i = 0; i < con.size(); ++i) {
    letti |= static_cast<int>(PaginaDi(con[i].first).legge);
    const double archivi = MbDi(cartella, static_cast<Archivi>(letti)) * 1e6;
    state.counters["rapporto_" + con[i].first] = (con[i].second - senza[i].second) / archivi;
  }
}

const int kRegistrati = [] {
  if (std::getenv(kCaso)) {
    benchmark::RegisterBenchmark("ProgrammaMisurato", ProgrammaMisurato)->Iterations(1)->UseManualTime();
    return 0;
  }
  for (const std::string nome : {"Avvio", "Totali", "Archivio", "Catasto", "Sessione"})
    benchmark::RegisterBenchmark(("Memoria/" + nome).c_str(), [nome](benchmark::State& s) { Memoria(s, nome); })
        ->Arg(100000)
        ->Arg(1000000)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace
