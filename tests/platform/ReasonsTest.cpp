// The reasons of the system's failures as the user reads them, in Italian.
#include "platform/Reasons.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <stdexcept>
#include <system_error>

#include "Scratch.h"
#include "platform/Files.h"

using namespace platform;

namespace {

// Each error number in the table must map to exactly its Italian phrase, with no trace of the text
// the system itself gives for that number.
TEST(ReasonText, TheFaultsAUserMeetsAreSaidInItalian) {
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {ENOSPC, "lo spazio su disco è esaurito"},
      {EDQUOT, "lo spazio su disco concesso all'utente è esaurito"},
      {EFBIG, "il file supera la dimensione massima consentita"},
      {EROFS, "il disco è di sola lettura"},
      {EACCES, "accesso negato"},
      {EPERM, "operazione non permessa"},
      {ENOENT, "il file o la cartella non esiste"},
      {ENOTDIR, "una parte del percorso non è una cartella"},
      {EISDIR, "è una cartella"},
      {EEXIST, "c'è già un file con questo nome"},
      {ENOTEMPTY, "la cartella non è vuota"},
      {EIO, "errore di lettura o scrittura del disco"},
      {ENAMETOOLONG, "il nome è troppo lungo"},
      {EMFILE, "il programma ha troppi file aperti"},
      {ENFILE, "il sistema ha troppi file aperti"},
      {EBUSY, "il file è in uso"},
  };
  // SCOPED_TRACE tags each failure with the error number, so a wrong entry is easy to find.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(reasonText(c.error), c.text);
    // Never the system's English.
    EXPECT_EQ(reasonText(c.error).find(std::error_code(c.error, std::generic_category()).message()), std::string::npos);
  }
}

// Numbers outside the table fall back to the generic-category message wrapped in Italian words, so
// EXDEV, for example, gives "errore del sistema (" plus its message plus ")".
TEST(ReasonText, AnyOtherReasonKeepsTheSystemsTextAfterItalianWords) {
  for (const int error : {EOPNOTSUPP, ELOOP, EXDEV}) {
    SCOPED_TRACE(error);
    EXPECT_EQ(reasonText(error),
              "errore del sistema (" + std::error_code(error, std::generic_category()).message() + ")");
  }
}

// Every failed file operation ends in the Italian reason.
TEST(FileErrorText, EndsInTheItalianReason) {
  // what() joins the action, the quoted path, a colon and reasonText of the number, while code()
  // keeps the number itself.
  const FileError pieno(ENOSPC, "Impossibile scrivere il file", "/dati/tasi.dat");
  EXPECT_STREQ(pieno.what(), "Impossibile scrivere il file \"/dati/tasi.dat\": lo spazio su disco è esaurito");
  EXPECT_EQ(pieno.code().value(), ENOSPC);
  // A fourth argument takes the place of the reason text, here for EINVAL.
  const FileError proprio(EINVAL, "Impossibile leggere il file", "/dati/tasi.dat", "non è un file ma un socket");
  EXPECT_STREQ(proprio.what(), "Impossibile leggere il file \"/dati/tasi.dat\": non è un file ma un socket");
  // Reading a folder must throw a FileError whose reason is the EISDIR text; ADD_FAILURE fires
  // only if readFile returns.
  const std::string cartella = scratchFolder("reasons");
  try {
    readFile(cartella);
    ADD_FAILURE() << "a folder was read";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "Impossibile leggere il file \"" + cartella + "\": è una cartella");
  }
}

// A prefix on a system_error comes first, then a colon, then the Italian reason; with no prefix
// only the reason is left, and system_category numbers are translated as well.
TEST(ErrorText, SaysTheReasonOfAnyFailureOfTheSystemInItalian) {
  EXPECT_EQ(errorText(std::system_error(EIO, std::generic_category(), "avvio")),
            "avvio: errore di lettura o scrittura del disco");
  EXPECT_EQ(errorText(std::system_error(EMFILE, std::system_category())), "il programma ha troppi file aperti");
  const FileError file(EACCES, "Impossibile scrivere il file", "/x");
  EXPECT_EQ(errorText(file), file.what());
  // Not the system's: as it is.
  EXPECT_EQ(errorText(std::runtime_error("Dati archiviati!")), "Dati archiviati!");
  // A future error has no error number to translate, so its own what() passes through unchanged.
  EXPECT_EQ(errorText(std::system_error(std::make_error_code(std::future_errc::broken_promise))),
            std::system_error(std::make_error_code(std::future_errc::broken_promise)).what());
}

}  // namespace
