// A restore or an import killed at any point: after the next start, every
// archive is wholly old or wholly new, all of them from the same side, a
// linked archive is still a link, and nothing the program wrote for itself
// is left over.
//
// The command runs in a child process traced system call by system call; the
// child is killed (SIGKILL) at a stop drawn from a fixed seed, so each try
// stops at the same place on every run.
//
// A power cut during an append, unlike a kill, can lose what the system had
// not yet written to disk: each state it can leave is made by hand, and a
// backup taken after the next start is restored from each.
#include <gtest/gtest.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "archives/CopiaSicurezza.h"
#include "platform/Files.h"
#include "support/Cartella.h"

using namespace archives;
namespace fs = std::filesystem;

namespace {

// The system calls that change files: the child stops on entry to each of
// them. A kill anywhere else leaves what a kill at the next of them leaves,
// so these stops reach every state a kill can leave; reads, and the memory
// calls of the allocator and of the sanitizers, run without stopping.
const std::vector<unsigned> kScritture{
    SYS_openat,   SYS_write,  SYS_pwrite64, SYS_renameat,  SYS_renameat2,
    SYS_unlinkat, SYS_fchmod, SYS_fchmodat, SYS_ftruncate,
#ifdef SYS_open
    SYS_open,     SYS_rename, SYS_unlink,   SYS_chmod,
#endif
};

// The child's filter: calls that change files stop for the tracer (when
// `fermaScritture`); flushes to disk return at once (a kill, unlike a power
// cut, loses nothing the system already holds), which keeps a few hundred
// tries quick; the rest runs.
bool Filtro(bool fermaScritture = true) {
#if defined(__x86_64__)
  constexpr __u32 kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr __u32 kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  std::vector<sock_filter> f{
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 0),
  };
  for (const unsigned nr : kScritture) {
    if (!fermaScritture) break;
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 1));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
  }
  f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog programma{static_cast<unsigned short>(f.size()), f.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programma) == 0;
}

constexpr int kSenzaTraccia = 98;     // the child's exit status when it cannot be traced
constexpr long kNonTracciabile = -2;  // what Interrotto gives then

// Runs `comando` in a child process and kills it when it reaches its
// `fermata`-th stop at a system call that changes files; gives the stops the child
// made, -1 when it was killed, kNonTracciabile when this system lets no
// process trace its child.
long Interrotto(const std::function<void()>& comando, long fermata) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kSenzaTraccia);
    raise(SIGSTOP);
    if (!Filtro()) _exit(kSenzaTraccia);
    comando();
    _exit(0);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return kNonTracciabile;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESECCOMP | PTRACE_O_EXITKILL);
  long fermate = 0;
  int segnale = 0;
  for (;;) {
    ptrace(PTRACE_CONT, pid, nullptr, segnale);
    segnale = 0;
    if (waitpid(pid, &status, 0) != pid) return kNonTracciabile;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == kSenzaTraccia ? kNonTracciabile : fermate;
    if (WIFSIGNALED(status)) return fermate;
    if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_SECCOMP << 8))) {
      segnale = WSTOPSIG(status);  // the child's own signal goes on to it
      continue;
    }
    if (++fermate == fermata) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
  }
}

// Runs `prova` in a child process whose flushes to disk return at once, and
// gives what it gives ("" when every check passed); `resoconto` carries it
// back. Nothing in `prova` may depend on a flush: it makes the states of the
// disk itself.
std::string SenzaFlush(const std::function<std::string()>& prova, const std::string& resoconto) {
  fs::remove(resoconto);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!Filtro(false)) _exit(kSenzaTraccia);
    quotara::testing::ScriviFile(resoconto, prova());
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child did not end normally";
  return quotara::testing::LeggiFile(resoconto);
}

// The program folder with "tasicat.dat" a link to a shared folder, and a
// backup folder with the new copies of the three archives.
class RipristinoInterrottoTest : public ::testing::Test {
 protected:
  RipristinoInterrottoTest() : base(quotara::testing::CartellaTest()) {
    for (const char* d : {"dati", "condivisa", "copie"}) fs::create_directories(base / d);
    fs::create_symlink("../condivisa/catasto.dat", dati() + "/tasicat.dat");
    for (const auto& [nome, byte] : nuovi) quotara::testing::ScriviFile(copie() + "/" + nome, byte);
  }

  std::string dati() const { return (base / "dati").string(); }
  std::string copie() const { return (base / "copie").string(); }

  // The old archives again; an archive that still holds them is left alone,
  // one that does not is written afresh (the file a link points to for the link).
  void ScriviVecchi() const {
    for (const auto& [nome, byte] : vecchi) {
      const std::string archivio = platform::finalTarget(dati() + "/" + nome);
      if (quotara::testing::LeggiFile(archivio) == byte) continue;
      fs::remove(archivio);
      quotara::testing::ScriviFile(archivio, byte);
    }
  }
  std::map<std::string, std::string> Archivi() const {
    std::map<std::string, std::string> a;
    for (const auto& [nome, byte] : vecchi) a[nome] = quotara::testing::LeggiFile(dati() + "/" + nome);
    return a;
  }
  // "vecchi" or "nuovi" when every archive is wholly old or wholly new, else
  // what each one holds ("tasi.dat nuovo, tasicat.dat vecchio, tasif24.dat rovinato").
  std::string Lato() const {
    const auto a = Archivi();
    if (a == vecchi) return "vecchi";
    if (a == nuovi) return "nuovi";
    std::string misto;
    for (const auto& [nome, byte] : a)
      misto += (misto.empty() ? "" : ", ") + nome + " " +
               (byte == vecchi.at(nome)  ? "vecchio"
                : byte == nuovi.at(nome) ? "nuovo"
                                         : "rovinato");
    return misto;
  }
  // Every entry of the program folder and of the shared folder.
  std::set<std::string> Voci() const {
    std::set<std::string> v;
    for (const char* d : {"dati", "condivisa"})
      for (const auto& e : fs::directory_iterator(base / d))
        v.insert(std::string(d) + "/" + e.path().filename().string());
    return v;
  }
  // What the start does before any window opens.
  std::optional<Esito> Avvio() const {
    auto esito = CompletaSostituzioneInterrotta(dati());
    platform::removeInterruptedWrites(dati());
    return esito;
  }

  static std::string Righe(const std::string& prima, int campi, int quante) {
    std::string byte;
    for (int r = 0; r < quante; ++r) {
      byte += prima + std::to_string(r);
      for (int i = 2; i <= campi; ++i) byte += i == 4 && campi == 18 ? ";1" : ";" + std::to_string(i);
      byte += "\r\n";
    }
    return byte;
  }

  fs::path base;
  const std::map<std::string, std::string> vecchi{{"tasi.dat", Righe("VECCHIO", 28, 40)},
                                                  {"tasicat.dat", Righe("VECCHIO", 18, 40)},
                                                  {"tasif24.dat", Righe("VECCHIO", 14, 40)}};
  const std::map<std::string, std::string> nuovi{{"tasi.dat", Righe("NUOVO", 28, 50)},
                                                 {"tasicat.dat", Righe("NUOVO", 18, 50)},
                                                 {"tasif24.dat", Righe("NUOVO", 14, 50)}};
  const std::set<std::string> soloArchivi{"dati/tasi.dat", "dati/tasicat.dat", "dati/tasif24.dat",
                                          "condivisa/catasto.dat"};
};

TEST_F(RipristinoInterrottoTest, AKilledRestoreIsWhollyOldOrWhollyNewAfterTheNextStart) {
  const auto ripristina = [this] { RipristinaArchivi(copie(), dati()); };
  ScriviVecchi();
  const long fermate = Interrotto(ripristina, 0);
  if (fermate == kNonTracciabile) GTEST_SKIP() << "this system lets no test trace its child";
  ASSERT_EQ(Lato(), "nuovi");
  ASSERT_GT(fermate, 20);

  std::mt19937 caso(20261210);
  std::uniform_int_distribution<long> dove(1, fermate);
  constexpr int kProve = 200;
  int aMeta = 0, completati = 0, rovinati = 0, avanzi = 0;
  for (int prova = 0; prova < kProve; ++prova) {
    ScriviVecchi();
    const long fermata = dove(caso);
    SCOPED_TRACE("stop " + std::to_string(fermata) + " of " + std::to_string(fermate));
    ASSERT_EQ(Interrotto(ripristina, fermata), -1);
    if (Voci() != soloArchivi || (Lato() != "vecchi" && Lato() != "nuovi")) ++aMeta;

    const auto esito = Avvio();
    const std::string lato = Lato();
    if (lato != "vecchi" && lato != "nuovi") ++rovinati;
    if (Voci() != soloArchivi || !fs::is_symlink(dati() + "/tasicat.dat")) ++avanzi;
    EXPECT_TRUE(lato == "vecchi" || lato == "nuovi") << lato;
    EXPECT_EQ(Voci(), soloArchivi);
    if (esito) {
      ++completati;
      EXPECT_EQ(esito->messaggio,
                "Il ripristino degli archivi, interrotto nell'ultima sessione, è stato completato.\r\n"
                "Archivi ripristinati: tasi.dat, tasicat.dat, tasif24.dat.");
      EXPECT_FALSE(esito->errore);
      EXPECT_EQ(lato, "nuovi");
    }
    // A second start finds nothing more to do.
    EXPECT_FALSE(Avvio());
    EXPECT_EQ(Lato(), lato);
  }
  std::cout << "[ kill ] restore of three archives: " << kProve << " tries, " << aMeta << " killed mid-restore, "
            << completati << " finished at start, " << rovinati << " archive sets damaged, " << avanzi
            << " with leftovers\n";
  EXPECT_EQ(rovinati, 0);
  EXPECT_EQ(avanzi, 0);
  EXPECT_GT(aMeta, kProve / 4);
  EXPECT_GT(completati, 0);
}

// The start itself may be killed while it finishes a restore: the one after it finishes the job.
TEST_F(RipristinoInterrottoTest, AKilledStartIsFinishedByTheNextOne) {
  // A restore stopped as soon as its journal was written (scanned back from its end).
  const auto ripristina = [this] { RipristinaArchivi(copie(), dati()); };
  const std::string giornale = dati() + "/" + platform::kReplacementJournal;
  ScriviVecchi();
  const long fermate = Interrotto(ripristina, 0);
  if (fermate == kNonTracciabile) GTEST_SKIP() << "this system lets no test trace its child";
  long fermataGiornale = 0;
  for (long f = fermate; f > 0; --f) {
    ScriviVecchi();
    Interrotto(ripristina, f);
    const bool scritto = fs::exists(giornale) && Lato() == "vecchi";
    Avvio();
    if (scritto)
      fermataGiornale = f;
    else if (fermataGiornale)
      break;
  }
  ASSERT_GT(fermataGiornale, 0);

  const auto prepara = [&] {
    ScriviVecchi();
    Interrotto(ripristina, fermataGiornale);
  };
  prepara();
  const long fermateAvvio = Interrotto([this] { Avvio(); }, 0);
  ASSERT_EQ(Lato(), "nuovi");
  std::mt19937 caso(10122026);
  std::uniform_int_distribution<long> dove(1, fermateAvvio);
  for (int prova = 0; prova < 30; ++prova) {
    const long fermata = dove(caso);
    SCOPED_TRACE("stop " + std::to_string(fermata) + " of " + std::to_string(fermateAvvio));
    prepara();
    ASSERT_TRUE(fs::exists(giornale));
    ASSERT_EQ(Interrotto([this] { Avvio(); }, fermata), -1);
    const auto esito = Avvio();
    EXPECT_EQ(Lato(), "nuovi");
    EXPECT_EQ(Voci(), soloArchivi);
    EXPECT_TRUE(fs::is_symlink(dati() + "/tasicat.dat"));
    if (esito) {
      EXPECT_FALSE(esito->errore) << esito->messaggio;
    }
  }
}

TEST_F(RipristinoInterrottoTest, AKilledImportOfALinkedArchiveIsWhollyOldOrWhollyNew) {
  const std::string file = copie() + "/imucat.dat";
  quotara::testing::ScriviFile(file, nuovi.at("tasicat.dat"));
  const auto importa = [&] {
    ImportaArchivio(file, dati() + "/tasicat.dat", TracciatoCatasto, "Importazione catasto completata con successo.");
  };
  ScriviVecchi();
  const long fermate = Interrotto(importa, 0);
  if (fermate == kNonTracciabile) GTEST_SKIP() << "this system lets no test trace its child";
  ASSERT_TRUE(quotara::testing::LeggiFile(dati() + "/tasicat.dat") == nuovi.at("tasicat.dat"));

  std::mt19937 caso(231);
  std::uniform_int_distribution<long> dove(1, fermate);
  for (int prova = 0; prova < 40; ++prova) {
    ScriviVecchi();
    const long fermata = dove(caso);
    SCOPED_TRACE("stop " + std::to_string(fermata) + " of " + std::to_string(fermate));
    ASSERT_EQ(Interrotto(importa, fermata), -1);
    const auto esito = Avvio();
    const std::string catasto = quotara::testing::LeggiFile(dati() + "/tasicat.dat");
    EXPECT_TRUE(catasto == vecchi.at("tasicat.dat") || catasto == nuovi.at("tasicat.dat"));
    if (esito) {
      EXPECT_EQ(esito->messaggio,
                "L'importazione dell'archivio, interrotta nell'ultima sessione, è stata completata.\r\n"
                "Archivio importato: tasicat.dat.");
    }
    EXPECT_EQ(Voci(), soloArchivi);
    EXPECT_TRUE(fs::is_symlink(dati() + "/tasicat.dat"));
  }
}

// The start killed anywhere while it takes a torn last line out: the piece
// is never lost (it is in the archive or beside it), and the next start
// finishes the job without a second copy of it.
TEST_F(RipristinoInterrottoTest, AStartKilledWhileTakingATornLineOutLosesNothing) {
  const std::string archivio = dati() + "/tasi.dat";
  const std::string pezzo = "ROSSI;VIA ROMA;RO";
  const std::string conPezzo = vecchi.at("tasi.dat") + pezzo + std::string(100, '\0');
  const auto togli = [this] { TogliRigheInterrotte(dati()); };
  const auto prepara = [&] {
    ScriviVecchi();
    quotara::testing::ScriviFile(archivio, conPezzo);
    fs::remove(archivio + ".riga-interrotta");
  };
  prepara();
  const long fermate = Interrotto(togli, 0);
  if (fermate == kNonTracciabile) GTEST_SKIP() << "this system lets no test trace its child";
  ASSERT_GT(fermate, 3);
  for (long fermata = 1; fermata <= fermate; ++fermata) {
    SCOPED_TRACE("stop " + std::to_string(fermata) + " of " + std::to_string(fermate));
    prepara();
    ASSERT_EQ(Interrotto(togli, fermata), -1);
    const std::string rimasto = quotara::testing::LeggiFile(archivio);
    const bool nellArchivio = rimasto.starts_with(vecchi.at("tasi.dat") + pezzo);
    EXPECT_TRUE(nellArchivio || quotara::testing::LeggiFile(archivio + ".riga-interrotta") == pezzo);
    EXPECT_TRUE(rimasto.starts_with(vecchi.at("tasi.dat")));

    Avvio();
    const auto esito = TogliRigheInterrotte(dati());
    SistemaArchivi(dati());
    EXPECT_EQ(quotara::testing::LeggiFile(archivio), vecchi.at("tasi.dat"));
    EXPECT_EQ(quotara::testing::LeggiFile(archivio + ".riga-interrotta"), pezzo);
    std::set<std::string> attese = soloArchivi;
    attese.insert("dati/tasi.dat.riga-interrotta");
    EXPECT_EQ(Voci(), attese);
    EXPECT_EQ(esito.has_value(), rimasto.size() > vecchi.at("tasi.dat").size());
    EXPECT_FALSE(TogliRigheInterrotte(dati()));
  }
}

// The states a power cut can leave a file in while `scritti` was appended to
// `prima`: the data reaches the disk in order and may stop after any byte,
// while the size the file system keeps may run ahead of it up to the whole
// append, the rest reading as NUL bytes.
std::set<std::string> StatiDellAccodamento(const std::string& prima, const std::string& scritti) {
  std::set<std::string> stati;
  for (size_t k = 0; k <= scritti.size(); ++k) {
    stati.insert(prima + scritti.substr(0, k));
    stati.insert(prima + scritti.substr(0, k) + std::string(scritti.size() - k, '\0'));
  }
  return stati;
}

// A record appended to each archive, cut by a power cut in every state it can
// leave: after the next start no record is lost, no piece of one is kept in
// the archive (it is kept beside it), and a backup taken then is restored.
TEST_F(RipristinoInterrottoTest, EveryPowerCutOfAnAppendLeavesABackupThatCanBeRestored) {
  const std::map<std::string, std::string> nuove{{"tasi.dat", Righe("ACCODATO", 28, 1)},
                                                 {"tasicat.dat", Righe("ACCODATO", 18, 1)},
                                                 {"tasif24.dat", Righe("ACCODATO", 14, 1)}};
  const std::string prova = (base / "prova.dat").string();
  const std::string ripristino = (base / "ripristino").string();
  const std::string risultato = SenzaFlush(
      [&]() -> std::string {
        std::string guasti;
        int stati = 0, tolte = 0;
        for (const auto& [nome, nuova] : nuove) {
          const std::string riga = nuova.substr(0, nuova.size() - 2);
          const std::string vecchio = vecchi.at(nome);
          // Before the append: the archive as the program leaves it, one whose
          // last record lacks its line end (an older program's start did not
          // add it), and none at all (the append makes it).
          for (const std::optional<std::string>& prima :
               {std::optional<std::string>(vecchio), std::optional<std::string>(vecchio.substr(0, vecchio.size() - 2)),
                std::optional<std::string>()}) {
            fs::remove(prova);
            if (prima) quotara::testing::ScriviFile(prova, *prima);
            platform::appendLine(prova, riga);
            const std::string dopo = quotara::testing::LeggiFile(prova);
            const std::string base0 = prima.value_or("");
            std::set<std::string> possibili = StatiDellAccodamento(base0, dopo.substr(base0.size()));
            std::vector<std::optional<std::string>> casi(possibili.begin(), possibili.end());
            // A file made by the append may not have reached its folder.
            if (!prima) casi.push_back(std::nullopt);
            for (const auto& stato : casi) {
              ++stati;
              ScriviVecchi();
              const std::string archivio = platform::finalTarget(dati() + "/" + nome);
              fs::remove(archivio);
              if (stato) quotara::testing::ScriviFile(archivio, *stato);
              for (const auto& e : fs::directory_iterator(dati()))
                if (e.path().filename().string().find(".riga-interrotta") != std::string::npos) fs::remove(e.path());
              fs::remove_all(copie());
              fs::remove_all(ripristino);
              fs::create_directories(copie());
              fs::create_directories(ripristino);

              // The next start, then a backup and its restore into a fresh folder.
              Avvio();
              const auto tolta = TogliRigheInterrotte(dati());
              SistemaArchivi(dati());
              const Esito copia = SalvaArchivi(dati(), copie());
              const Esito ripristinati = RipristinaArchivi(copie(), ripristino);

              const std::string descrizione =
                  nome + (prima ? prima->ends_with("\n") ? "" : " without its last line end" : " made") + ", state " +
                  (stato ? std::to_string(stato->size()) + " bytes" : "missing") + ": ";
              // What the archive must hold: every line ended before the cut; a
              // last line without its end given one when it is a record as the
              // restore check takes one, otherwise kept beside the archive.
              std::string atteso = stato ? stato->substr(0, stato->find_last_not_of('\0') + 1) : "";
              if (stato && stato->find_last_not_of('\0') == std::string::npos) atteso.clear();
              const size_t fine = atteso.find_last_of("\r\n");
              const std::string ultima = fine == std::string::npos ? atteso : atteso.substr(fine + 1);
              std::string pezzoAtteso;
              if (ultima.empty()) {
                if (atteso.ends_with("\r")) atteso += "\n";
              } else if (!ControllaTracciato(ultima, nome, TracciatoArchivio(nome))) {
                atteso += "\r\n";
              } else {
                pezzoAtteso = ultima;
                atteso.resize(atteso.size() - ultima.size());
              }
              const std::string restaurato = quotara::testing::LeggiFile(ripristino + "/" + nome);
              const std::string pezzo = quotara::testing::LeggiFile(dati() + "/" + nome + ".riga-interrotta");
              if (tolta) ++tolte;
              if (copia.errore || copia.messaggio.find("incompleta") != std::string::npos)
                guasti += descrizione + copia.messaggio + "\n";
              else if (ripristinati.errore)
                guasti += descrizione + ripristinati.messaggio + "\n";
              else if (restaurato != atteso || !atteso.starts_with(prima ? vecchio.substr(0, vecchio.size() - 2) : ""))
                guasti += descrizione + "restored as \"" + restaurato + "\"\n";
              else if (pezzo != pezzoAtteso || tolta.has_value() == pezzoAtteso.empty())
                guasti += descrizione + "the piece kept is \"" + pezzo + "\"\n";
            }
          }
        }
        std::cout << "[ power cut ] appends to three archives: " << stati << " states, " << tolte
                  << " with a piece taken out at the next start" << std::endl;
        if (stati < 300 || tolte < 100) guasti += "too few states\n";
        return guasti;
      },
      (base / "resoconto.txt").string());
  EXPECT_EQ(risultato, "");
}

}  // namespace
