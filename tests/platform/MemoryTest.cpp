#include "platform/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

using namespace platform;

// Only advice: buffers of any size and place, an empty one included, keep
// what is written into them afterwards.
TEST(PreferHugePages, BuffersOfAnySizeKeepTheirContents) {
  for (size_t dimensione : {size_t{0}, size_t{1}, size_t{4096}, (size_t{2} << 20) - 1, size_t{9} << 20}) {
    std::string buffer;
    buffer.reserve(dimensione);
    preferHugePages(buffer.data(), buffer.capacity());
    preferHugePages(buffer.data() + 1, dimensione / 2);
    for (size_t i = 0; i < dimensione; ++i) buffer.push_back(static_cast<char>('a' + i % 26));
    ASSERT_EQ(buffer.size(), dimensione);
    for (size_t i = 0; i < dimensione; i += 4093) ASSERT_EQ(buffer[i], static_cast<char>('a' + i % 26)) << i;
  }
  preferHugePages(nullptr, 0);
}

// Pieces of every size and alignment, from bytes to a block of their own
// larger than any step: each where it was asked to be, apart from the others,
// and kept as written; release gives every block back, and the arena serves
// again afterwards.
TEST(Arena, GivesAlignedPiecesApartAndLetsThemGoTogether) {
  Arena arena;
  struct Pezzo {
    char* p;
    size_t dimensione;
  };
  for (int giro = 0; giro < 2; ++giro) {
    SCOPED_TRACE(giro);
    std::vector<Pezzo> pezzi;
    const size_t dimensioni[] = {1, 3, 16, 100, 4096, 70000, size_t{3} << 20, size_t{70} << 20};
    const size_t allineamenti[] = {1, 2, 8, 16, 64, 4096};
    for (size_t d : dimensioni)
      for (size_t a : allineamenti) {
        char* p = static_cast<char*>(arena.allocate(d, a));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % a, 0u) << d << " " << a;
        // The first and the last byte: the middle of a large piece need not be touched.
        p[0] = p[d - 1] = static_cast<char>(pezzi.size());
        pezzi.push_back({p, d});
      }
    for (size_t i = 0; i < pezzi.size(); ++i) {
      EXPECT_EQ(pezzi[i].p[0], static_cast<char>(i));
      EXPECT_EQ(pezzi[i].p[pezzi[i].dimensione - 1], static_cast<char>(i));
      for (size_t j = i + 1; j < pezzi.size(); ++j)
        ASSERT_TRUE(pezzi[i].p + pezzi[i].dimensione <= pezzi[j].p || pezzi[j].p + pezzi[j].dimensione <= pezzi[i].p)
            << i << " overlaps " << j;
    }
    EXPECT_GE(arena.reserved(), size_t{73} << 20);
    arena.release();
    EXPECT_EQ(arena.reserved(), 0u);
  }
}

// The containers of a list live in it through a pool that reuses what they
// give back.
TEST(Arena, HoldsContainersThroughAPool) {
  Arena arena;
  std::pmr::unsynchronized_pool_resource pool(&arena);
  {
    std::pmr::vector<std::pmr::vector<int>> blocchi(&pool);
    for (int b = 0; b < 1000; ++b) {
      blocchi.emplace_back();
      for (int i = 0; i < 300; ++i) blocchi.back().push_back(b * 1000 + i);
    }
    for (int b = 0; b < 1000; b += 97) EXPECT_EQ(blocchi[static_cast<size_t>(b)][299], b * 1000 + 299);
  }
  pool.release();
  arena.release();
  EXPECT_EQ(arena.reserved(), 0u);
}
