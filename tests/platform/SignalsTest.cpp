#include "platform/Signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "Scratch.h"
#include "platform/Paths.h"

namespace {

using namespace platform;

class EndSignals : public ::testing::TestWithParam<int> {
 protected:
  ~EndSignals() override { resetEndSignalsForTests(); }
};

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

// The handler only marks the pipe: the program goes on until its event loop
// reads it.
TEST_P(EndSignals, TheFirstSignalOnlyMarksThePipe) {
  const int fd = watchEndSignals();
  ASSERT_GE(fd, 0);
  EXPECT_EQ(watchEndSignals(), fd);
  EXPECT_FALSE(readable(fd));
  EXPECT_EQ(takeEndSignals(), 0);
  ASSERT_EQ(::raise(GetParam()), 0);
  EXPECT_TRUE(readable(fd));
  EXPECT_EQ(takeEndSignals(), 1);
  EXPECT_FALSE(readable(fd));
  EXPECT_EQ(takeEndSignals(), 0);
}

// Exit status of a child that gets `first` and then `second`: 0 when the
// second ended it at once, 3 when it went on. `prepare` runs in the child first.
int twoSignalsInChild(int first, int second, const std::function<void()>& prepare = {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (prepare) prepare();
    watchEndSignals();
    ::raise(first);
    if (takeEndSignals() != 1) _exit(4);
    ::raise(second);
    _exit(3);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(EndSignals, ASecondSignalWhileEndingEndsAtOnce) {
  for (const int second : {SIGTERM, SIGHUP, SIGINT}) EXPECT_EQ(twoSignalsInChild(GetParam(), second), 0) << second;
}

// The second signal ends the program at once, but not before the private
// temporary folder is gone with the files it holds (the municipality table,
// a report, what a write under way had begun), as at the end of the program.
TEST_P(EndSignals, ASecondSignalRemovesTheTemporaryFolderFirst) {
  const std::string root = scratchFolder("temporanea");
  for (const int second : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(second);
    const std::string temp = root + "/quotara";
    const int status = twoSignalsInChild(GetParam(), second, [&] {
      setTempFolderForTests(temp);
      for (const char* name : {"codfis.imu", "quotara.pdf", ".quotara.pdf.77-1.tmp"}) putBytes(temp + "/" + name, "x");
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(temp));
  }
}

// Never the program folder standing in for the temporary one, and never a
// folder inside the temporary folder (which then stays, as at the end).
TEST_P(EndSignals, ASecondSignalLeavesTheProgramFolderAndFoldersInside) {
  const std::string root = scratchFolder("cartelle");
  const std::string program = root + "/programma", temp = root + "/quotara";
  const int status = twoSignalsInChild(GetParam(), SIGTERM, [&] {
    setProgramFolderForTests(program);
    setTempFolderForTests(program);
    putBytes(program + "/tasi.dat", "x");
    putBytes(program + "/codfis.imu", "x");
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(getBytes(program + "/tasi.dat"), "x");
  EXPECT_EQ(getBytes(program + "/codfis.imu"), "x");
  EXPECT_EQ(twoSignalsInChild(GetParam(), SIGTERM,
                              [&] {
                                setTempFolderForTests(temp);
                                std::filesystem::create_directories(temp + "/dentro");
                                putBytes(temp + "/codfis.imu", "x");
                              }),
            0);
  EXPECT_FALSE(std::filesystem::exists(temp + "/codfis.imu"));
  EXPECT_TRUE(std::filesystem::is_directory(temp + "/dentro"));
}

INSTANTIATE_TEST_SUITE_P(Segnali, EndSignals, ::testing::Values(SIGTERM, SIGHUP, SIGINT), [](const auto& caso) {
  return caso.param == SIGTERM ? "SIGTERM" : caso.param == SIGHUP ? "SIGHUP" : "SIGINT";
});

}  // namespace
