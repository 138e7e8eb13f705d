#pragma once
// Large buffers of the program's own (the decoded text of an archive of a
// million lines, the index of its lines) and the memory of the lists that
// hold a line each: asked for in huge pages where the system offers them, so
// that filling hundreds of megabytes costs hundreds of page faults instead of
// tens of thousands, and given back to the system as a whole.
#include <cstddef>
#include <memory_resource>
#include <vector>

namespace platform {

// Advises the system that the whole 2 MB pages inside [begin, begin + size)
// are best backed by huge pages; a smaller buffer, or a system without them,
// is left as it is. Call it before the buffer is first written.
void preferHugePages(void* begin, size_t size);

// The program's resident memory now, in kilobytes, as the system counts it
// (0 where the system does not say).
long residentKilobytes();

// Memory for the many small pieces of one list, made together and let go
// together: taken from a few large blocks of the system's, one after the
// other, each twice the last (from 64 KB up to 64 MB), a large piece in a
// block of its own; the blocks of 4 MB and more are advised for huge pages. A piece given back stays taken until
// release(), which returns every block to the system at once, as the arena's
// end does. A pool over it (std::pmr::unsynchronized_pool_resource) reuses
// the pieces given back. One thread at a time.
class Arena : public std::pmr::memory_resource {
 public:
  Arena() = default;
  ~Arena() override { release(); }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void release() noexcept;
  // The bytes of the blocks taken from the system.
  size_t reserved() const;

 private:
  void* do_allocate(size_t bytes, size_t alignment) override;
  void do_deallocate(void*, size_t, size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
  // A new block of at least `size` bytes, kept to be given back; its start.
  char* mapBlock(size_t size);

  struct Block {
    void* begin;
    size_t size;
  };
  std::vector<Block> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  size_t nextSize_ = 0;
};

}  // namespace platform
