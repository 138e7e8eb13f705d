// The ordinary user of the permission checks reaches its folder wherever the
// clone lies: under a home of mode 0700 too, with no folder above opened.
#include "support/Guasti.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/Cartella.h"

namespace {

namespace fs = std::filesystem;
using namespace quotara::testing;

TEST(ComeUtenteQualunque, ReachesItsFolderUnderAFolderClosedToOthers) {
  // A clone in a home that only its owner may enter.
  const fs::path casa = CartellaTest() / "casa";
  const fs::path clone = casa / "clone";
  fs::create_directories(clone);
  fs::permissions(casa, fs::perms::owner_all);

  {
    const CartellaRaggiungibile cartella("prova", clone);
    const std::string& dir = cartella.Percorso();
    ASSERT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::is_empty(dir));
    ScriviFile(dir + "/prima", "x");
    EXPECT_EQ(ComeUtenteQualunque(dir,
                                  [&]() -> std::string {
                                    if (LeggiFile(dir + "/prima") != "x") return "its file cannot be read";
                                    ScriviFile(dir + "/dopo", "y");
                                    return "";
                                  }),
              "");
    EXPECT_EQ(LeggiFile(dir + "/dopo"), "y");
  }
  // Nothing above was opened to get there.
  EXPECT_EQ(fs::status(casa).permissions() & fs::perms::all, fs::perms::owner_all);

  // A folder the user cannot reach is said so, never checked for the wrong reason.
  const std::string chiusa = clone.string();
  EXPECT_EQ(ComeUtenteQualunque(chiusa, [] { return std::string(); }),
            RaggiungibileDaUtenteQualunque(chiusa) ? "" : "an ordinary user cannot reach " + chiusa);
}

}  // namespace
