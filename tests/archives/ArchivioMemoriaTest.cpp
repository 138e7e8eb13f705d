// The memory of the archive page goes back when the page closes: opened and
// closed twenty times on an archive of 100,000 lines, the program holds no
// more than after the first time.
//
// The figure is the resident memory the system counts, so the test measures
// it in a program of its own (this test program, started again for this test
// alone), where memory let go is handed back at once: under the address
// sanitizer, with no quarantine of freed memory.
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archives/Archivio.h"
#include "frame/Principale.h"
#include "platform/Files.h"
#include "support/ProgramTest.h"
#include "platform/Memory.h"

extern char** environ;

namespace archives::testing {
namespace {

constexpr const char* kMisura = "QUOTARA_MISURA_MEMORIA";

// This test again, in a program of its own with `kMisura` set; its exit status.
int InUnProgrammaASe() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filtro = std::string("--gtest_filter=") + t->test_suite_name() + "." + t->name();
  std::string programma = std::filesystem::read_symlink("/proc/self/exe");
  std::vector<std::string> ambiente;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) ambiente.emplace_back(*e);
  const char* asan = std::getenv("ASAN_OPTIONS");
  ambiente.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                     "quarantine_size_mb=0");
  ambiente.push_back(std::string(kMisura) + "=1");
  std::vector<char*> env;
  for (std::string& v : ambiente) env.push_back(v.data());
  env.push_back(nullptr);
  char* argv[] = {programma.data(), filtro.data(), nullptr};
  pid_t pid;
  int stato = 0;
  if (::posix_spawn(&pid, programma.c_str(), nullptr, nullptr, argv, env.data()) != 0) return -1;
  if (::waitpid(pid, &stato, 0) != pid || !WIFEXITED(stato)) return -1;
  return WEXITSTATUS(stato);
}

class ArchivioMemoriaTest : public quotara::testing::ProgramTest {};

TEST_F(ArchivioMemoriaTest, ThePageGivesItsMemoryBackWhenItCloses) {
  if (!std::getenv(kMisura)) {
    EXPECT_EQ(InUnProgrammaASe(), 0) << "the measurement failed: see its output above";
    return;
  }
  // No huge pages here: the system could gather small ones into huge ones
  // while the test runs, and the resident memory grow by itself.
  ::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
  {
    std::vector<std::string> righe;
    for (int i = 0; i < 100000; ++i) {
      const std::string n = std::to_string(i);
      righe.push_back("ROSSI MARIA " + std::to_string(i % 2000) + ";VIA DELLA LIBERTÀ " + n + ";CITTÀ " +
                      std::to_string(i % 80) + ";" + std::to_string(2024 + i % 3) +
                      ";1.234,56;2.5;5;0;200,00;12;6;6;100;0;1;1.296,29;1.296,29;200,00;548,15;100,00;548,14;100,00;1;"
                      "10;0;3958;0;C745");
    }
    platform::writeLinesAtomic(dati("tasi.dat"), righe);
  }
  auto& frame = application.form<shell::Principale>();
  frame.Show();
  // Each page opened by an input of its own: the windows that close go when
  // it has been handled.
  long aperta = 0;
  const auto ciclo = [&] {
    {
      forms::Application::Dispatch d;
      frame.EseguiComando(shell::Principale::Archivio);
      ASSERT_EQ(application.form<Archivio>().List1[0].ListCount(), 100000);
    }
    aperta = std::max(aperta, platform::residentKilobytes());
    forms::Application::Dispatch d;
    frame.EseguiComando(shell::Principale::Info);
  };
  const long prima = platform::residentKilobytes();
  ciclo();
  const long dopoUna = platform::residentKilobytes();
  for (int i = 1; i < 20; ++i) ciclo();
  const long dopoVenti = platform::residentKilobytes();
  SCOPED_TRACE("kB resident: " + std::to_string(prima) + " before, " + std::to_string(aperta) +
               " with the page open, " + std::to_string(dopoUna) + " after one opening, " + std::to_string(dopoVenti) +
               " after twenty");
  EXPECT_LE(dopoVenti, dopoUna + dopoUna / 10);
  // Nor more than a tenth of what one opening takes.
  EXPECT_LE(dopoVenti - dopoUna, (aperta - prima) / 10);
}

}  // namespace
}  // namespace archives::testing
