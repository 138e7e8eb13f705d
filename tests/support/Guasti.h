#pragma once
// Faults and traces of the file system for tests: a rename or a flush to
// disk made to fail, the flushes recorded, a check run as an ordinary user.
// The program's own calls (rename, fsync) pass through here in every test
// program that uses one of them; outside the objects below they behave as
// the system's.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/Cartella.h"

namespace quotara::testing {

// While alive, a rename onto a path ending with `fine` fails with `errore`,
// nothing renamed.
class RinominaImpossibile {
 public:
  RinominaImpossibile(std::string fine, int errore);
  ~RinominaImpossibile();
  RinominaImpossibile(const RinominaImpossibile&) = delete;
  RinominaImpossibile& operator=(const RinominaImpossibile&) = delete;
};

// While alive, a flush to disk (fsync) of a file or folder whose path ends
// with `fine` fails with `errore`; what was written or renamed stays so.
class FlushImpossibile {
 public:
  FlushImpossibile(std::string fine, int errore);
  ~FlushImpossibile();
  FlushImpossibile(const FlushImpossibile&) = delete;
  FlushImpossibile& operator=(const FlushImpossibile&) = delete;
};

// While alive, records every flush to disk (fsync): the path of the file or
// folder flushed, in order.
class FlushRegistrati {
 public:
  FlushRegistrati();
  ~FlushRegistrati();
  FlushRegistrati(const FlushRegistrati&) = delete;
  FlushRegistrati& operator=(const FlushRegistrati&) = delete;
  std::vector<std::string> Percorsi() const;
};

// Runs `prova` as an ordinary user: as it is when the tests run as one; in a
// child process with a throwaway user and group id, owning `cartella`, when
// they run as root (for whom no permission holds). Gives what `prova` gives:
// "" when every check passed, else what failed (also when that user cannot
// reach `cartella`: make it a CartellaRaggiungibile).
std::string ComeUtenteQualunque(const std::string& cartella, const std::function<std::string()>& prova);

// A fresh, empty folder for a check that ComeUtenteQualunque runs: `nome`
// inside `sotto` (the test's scratch folder) when the throwaway user can
// reach it there (always when the tests do not run as root). When a folder
// above shuts that user out (the clone in a home of mode 0700), it is made
// instead in the first temporary folder that user reaches ($TMPDIR, /tmp,
// /var/tmp, /dev/shm), never by opening a folder above, and removed with
// this object.
class CartellaRaggiungibile {
 public:
  explicit CartellaRaggiungibile(const std::string& nome, const std::filesystem::path& sotto = CartellaTest());
  ~CartellaRaggiungibile();
  CartellaRaggiungibile(const CartellaRaggiungibile&) = delete;
  CartellaRaggiungibile& operator=(const CartellaRaggiungibile&) = delete;
  const std::string& Percorso() const { return percorso_; }

 private:
  std::string percorso_;
  bool fuori_ = false;  // made outside the scratch folder
};

// Whether the throwaway user of ComeUtenteQualunque can reach `cartella`
// (enter it, through every folder above it). True when the tests do not run
// as root.
bool RaggiungibileDaUtenteQualunque(const std::string& cartella);

}  // namespace quotara::testing
