/*
 * Takes an exclusive, non-blocking flock on a lock file created with mode 0600. The descriptor
 * stays open in fd_, so the lock lasts until the object is destroyed.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/Paths.h"

namespace platform {

InstanceLock::InstanceLock(std::string path) : path_(std::move(path)) {}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::acquire() {
  if (fd_ >= 0) return true;
  // Cleared so that failure() reflects only this attempt.
  failure_.clear();
  if (path_.empty()) {
    try {
      path_ = programFolder() + "/quotara.lock";
    } catch (const FileError& e) {
      failure_ = e.what();
      return false;
    }
  }
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    failure_ = FileError(errno, "Impossibile creare il file", path_).what();
    return false;
  }
  // When another process holds the lock, failure_ stays empty, so callers can tell that apart from
  // a file that cannot be opened.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace platform
