#include "platform/Memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <new>

namespace platform {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kFirstBlock = size_t{64} << 10;
constexpr size_t kLargestStep = size_t{64} << 20;
// From this size on a block starts on a huge page and is advised for them.
constexpr size_t kHugeBlock = size_t{4} << 20;

size_t roundUp(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

}  // namespace

long residentKilobytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

void preferHugePages(void* begin, size_t size) {
  constexpr uintptr_t kPagina = kHugePage;
  const uintptr_t inizio = reinterpret_cast<uintptr_t>(begin);
  const uintptr_t primo = (inizio + kPagina - 1) & ~(kPagina - 1);
  const uintptr_t fine = (inizio + size) & ~(kPagina - 1);
  // Only advice: where it is refused, the buffer works as before.
  if (fine > primo) ::madvise(reinterpret_cast<void*>(primo), fine - primo, MADV_HUGEPAGE);
}

char* Arena::mapBlock(size_t size) {
  const bool huge = size >= kHugeBlock;
  size = roundUp(size, huge ? kHugePage : size_t(::getpagesize()));
  // A huge block is placed on a huge page: mapped with a huge page to spare,
  // what lies before and after the aligned block given back.
  const size_t mapped = huge ? size + kHugePage : size;
  void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  char* begin = static_cast<char*>(p);
  if (huge) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(p);
    char* aligned = begin + ((kHugePage - at % kHugePage) % kHugePage);
    if (aligned > begin) ::munmap(begin, static_cast<size_t>(aligned - begin));
    char* tail = aligned + size;
    if (tail < begin + mapped) ::munmap(tail, static_cast<size_t>(begin + mapped - tail));
    begin = aligned;
    preferHugePages(begin, size);
  }
  try {
    blocks_.push_back({begin, size});
  } catch (...) {
    ::munmap(begin, size);
    throw;
  }
  return begin;
}

void* Arena::do_allocate(size_t bytes, size_t alignment) {
  const auto place = [&](char* from, char* end) -> char* {
    char* p = reinterpret_cast<char*>(roundUp(reinterpret_cast<uintptr_t>(from), alignment));
    return from && p + bytes <= end ? p : nullptr;
  };
  if (char* p = place(next_, end_)) {
    next_ = p + bytes;
    return p;
  }
  const size_t step = nextSize_ == 0 ? kFirstBlock : std::min(nextSize_ * 2, kLargestStep);
  // A piece larger than a quarter of the next step has a block of its own:
  // the room left in the current block stays for the pieces after it.
  if (next_ && bytes + alignment > step / 4)
    return reinterpret_cast<char*>(roundUp(reinterpret_cast<uintptr_t>(mapBlock(bytes + alignment)), alignment));
  nextSize_ = step;
  char* begin = mapBlock(std::max(step, bytes + alignment));
  end_ = begin + blocks_.back().size;
  char* p = place(begin, end_);
  next_ = p + bytes;
  return p;
}

size_t Arena::reserved() const {
  size_t total = 0;
  for (const Block& b : blocks_) total += b.size;
  return total;
}

void Arena::release() noexcept {
  for (const Block& b : blocks_) ::munmap(b.begin, b.size);
  blocks_.clear();
  blocks_.shrink_to_fit();
  next_ = end_ = nullptr;
  nextSize_ = 0;
}

}  // namespace platform
