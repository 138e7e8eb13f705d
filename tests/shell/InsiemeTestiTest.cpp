#include "shell/InsiemeTesti.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using shell::InsiemeTesti;

// Texts are told apart by their exact bytes, the empty text included, however
// many there are and whether or not room was made for them first.
TEST(InsiemeTesti, HoldsEachExactTextOnce) {
  for (size_t spazio : {size_t{0}, size_t{10}, size_t{100000}}) {
    SCOPED_TRACE(spazio);
    std::vector<std::string> testi = {"", "a", "A", "à", "À", "via roma 1", "via roma 1 ", "VIA ROMA 1"};
    for (int i = 0; i < 50000; ++i) testi.push_back("VIA DELLA LIBERTÀ " + std::to_string(i));
    InsiemeTesti insieme;
    insieme.reserve(spazio);
    EXPECT_TRUE(insieme.empty());
    EXPECT_FALSE(insieme.contains(""));
    for (const std::string& t : testi) EXPECT_TRUE(insieme.insert(t)) << t;
    EXPECT_EQ(insieme.size(), testi.size());
    for (const std::string& t : testi) {
      EXPECT_TRUE(insieme.contains(t)) << t;
      EXPECT_FALSE(insieme.insert(std::string(t))) << t;
    }
    for (const char* assente : {"b", "via roma", "VIA DELLA LIBERTÀ 50000", "VIA DELLA LIBERTA 1"})
      EXPECT_FALSE(insieme.contains(assente)) << assente;
    EXPECT_EQ(insieme.size(), testi.size());
  }
}
