/*
 * Intercepts the program's rename and fsync calls so that tests can make them fail or record them,
 * and runs checks as an unprivileged user when the tests run as root. RinominaImpossibile,
 * FlushImpossibile and FlushRegistrati store their settings in shared state here and raise an
 * atomic flag; the extern "C" rename and fsync below read that state on every call, and each
 * object's destructor lowers its flag. ComeUtenteQualunque forks a child that drops root and
 * returns its verdict through a pipe; CartellaRaggiungibile picks a folder that such a child can
 * enter.
 */
#include "support/Guasti.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace quotara::testing {
namespace {

// Guards the strings, error codes and flush list; the atomic flags let rename and fsync skip the
// lock entirely while nothing is armed.
std::mutex mutex;
std::atomic<bool> rinominaArmata{false};
std::string fineRifiutata;
int erroreRinomina = 0;
std::atomic<bool> flushArmati{false};
std::vector<std::string> flush;
std::atomic<bool> flushGuasto{false};
std::string fineFlushRifiutata;
int erroreFlush = 0;

// A throwaway user and group that own nothing on this machine.
constexpr uid_t kUtente = 54321;
constexpr gid_t kGruppo = 54321;

}  // namespace

RinominaImpossibile::RinominaImpossibile(std::string fine, int errore) {
  const std::lock_guard blocco(mutex);
  fineRifiutata = std::move(fine);
  erroreRinomina = errore;
  // The flag is raised last, under the lock, so a rename that sees it and then locks reads the new
  // suffix and error.
  rinominaArmata = true;
}

// Only lowers the flag, so with two objects alive, destroying either disarms both.
RinominaImpossibile::~RinominaImpossibile() { rinominaArmata = false; }

FlushImpossibile::FlushImpossibile(std::string fine, int errore) {
  const std::lock_guard blocco(mutex);
  fineFlushRifiutata = std::move(fine);
  erroreFlush = errore;
  flushGuasto = true;
}

FlushImpossibile::~FlushImpossibile() { flushGuasto = false; }

FlushRegistrati::FlushRegistrati() {
  const std::lock_guard blocco(mutex);
  // Starts the record afresh, so Percorsi returns only the flushes made since this object was
  // built.
  flush.clear();
  flushArmati = true;
}

FlushRegistrati::~FlushRegistrati() { flushArmati = false; }

std::vector<std::string> FlushRegistrati::Percorsi() const {
  const std::lock_guard blocco(mutex);
  return flush;
}

namespace {

// Drops root for the throwaway user and group; false when it cannot.
bool DiventaUtenteQualunque() {
  // Supplementary groups and the group ids must go while still root; once setresuid drops the uid,
  // they can no longer be changed.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kGruppo, kGruppo, kGruppo) == 0 &&
         ::setresuid(kUtente, kUtente, kUtente) == 0;
}

}  // namespace

bool RaggiungibileDaUtenteQualunque(const std::string& cartella) {
  // Without root, ordinary permissions already apply to the caller itself.
  if (::geteuid() != 0) return true;
  const pid_t pid = ::fork();
  // The child drops privileges and tests search permission; its exit code carries the answer, and
  // the parent keeps root.
  if (pid == 0) ::_exit(DiventaUtenteQualunque() && ::access(cartella.c_str(), X_OK) == 0 ? 0 : 1);
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  // A failed fork returns -1, which gives false.
  return pid > 0 && WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
}

CartellaRaggiungibile::CartellaRaggiungibile(const std::string& nome, const std::filesystem::path& sotto) {
  const std::filesystem::path dentro = sotto / nome;
  std::filesystem::remove_all(dentro);
  std::filesystem::create_directories(dentro);
  if (RaggiungibileDaUtenteQualunque(dentro.string())) {
    percorso_ = dentro.string();
    return;
  }
  // Removes only the empty folder just made, since the unprivileged user cannot enter it.
  std::filesystem::remove(dentro);
  std::vector<std::string> basi;
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) basi.emplace_back(tmp);
  basi.insert(basi.end(), {"/tmp", "/var/tmp", "/dev/shm"});
  for (const std::string& base : basi) {
    if (!RaggiungibileDaUtenteQualunque(base)) continue;
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder.
    std::string modello = base + "/quotara-" + CartellaTest().filename().string() + "-XXXXXX";
    if (!::mkdtemp(modello.data())) continue;
    percorso_ = modello;
    fuori_ = true;
    return;
  }
  // The test fails, but a path is still set so the caller can carry on.
  ADD_FAILURE() << "no folder that an ordinary user can reach for " << dentro;
  percorso_ = dentro.string();
}

CartellaRaggiungibile::~CartellaRaggiungibile() {
  // Only a folder made outside the scratch folder is removed here.
  if (!fuori_) return;
  std::error_code e;
  std::filesystem::remove_all(percorso_, e);
}

std::string ComeUtenteQualunque(const std::string& cartella, const std::function<std::string()>& prova) {
  if (::geteuid() != 0) return prova();
  int tubo[2];
  if (::pipe(tubo) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tubo[0]);
    std::error_code e;
    ::chown(cartella.c_str(), kUtente, kGruppo);
    for (const auto& voce : std::filesystem::recursive_directory_iterator(cartella, e))
      ::lchown(voce.path().c_str(), kUtente, kGruppo);
    std::string esito;
    if (!DiventaUtenteQualunque())
      esito = "cannot become an ordinary user";
    else if (::access(cartella.c_str(), X_OK) != 0)
      // A check that fails for want of a way in would pass or fail for the
      // wrong reason.
      esito = "an ordinary user cannot reach " + cartella;
    else
      esito = prova();
    // The child always exits with 0, so any other status means it crashed or was killed.
    [[maybe_unused]] const ssize_t n = ::write(tubo[1], esito.data(), esito.size());
    ::_exit(0);
  }
  ::close(tubo[1]);
  std::string esito;
  char buf[512];
  // read returns 0 only once the child's write end is closed, which happens when the child exits,
  // since the parent closed its own copy.
  for (ssize_t n; (n = ::read(tubo[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    esito.append(buf, static_cast<size_t>(n));
  }
  ::close(tubo[0]);
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) esito += " (the child did not end normally)";
  // The folder is root's again, so the fixture can empty it.
  std::error_code e;
  ::chown(cartella.c_str(), 0, 0);
  for (const auto& voce : std::filesystem::recursive_directory_iterator(cartella, e))
    ::lchown(voce.path().c_str(), 0, 0);
  return esito;
}

}  // namespace quotara::testing

// The system's calls, passed through unless a fault or a trace is armed.
extern "C" int rename(const char* da, const char* a) {
  using namespace quotara::testing;
  // The atomic is checked first, so the common unarmed path takes no lock.
  if (rinominaArmata) {
    const std::lock_guard blocco(mutex);
    const std::string_view verso(a);
    if (verso.ends_with(fineRifiutata)) {
      errno = erroreRinomina;
      return -1;
    }
  }
  // renameat relative to the working directory behaves as rename without calling this function
  // again.
  return ::renameat(AT_FDCWD, da, AT_FDCWD, a);
}

extern "C" int fsync(int fd) {
  using namespace quotara::testing;
  if (flushArmati || flushGuasto) {
    char buf[4096];
    // The /proc link names the open file; readlink adds no terminator, hence the explicit length
    // n.
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    const std::string percorso = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "?";
    const std::lock_guard blocco(mutex);
    if (flushArmati) flush.push_back(percorso);
    if (flushGuasto && percorso.ends_with(fineFlushRifiutata)) {
      errno = erroreFlush;
      return -1;
    }
  }
  // The raw system call is used because the name fsync now refers to this function.
  return static_cast<int>(::syscall(SYS_fsync, fd));
}
