/*
 * Turns errno values and exceptions into Italian reasons for messages. reasonText maps common
 * errno codes to fixed phrases. errorText reuses those phrases to replace the system's wording
 * inside the text of a system_error.
 */
#include "platform/Reasons.h"

#include <cerrno>
#include <system_error>

#include "platform/Files.h"

namespace platform {

std::string reasonText(int error) {
  switch (error) {
    case ENOSPC:
      return "lo spazio su disco è esaurito";
    case EDQUOT:
      return "lo spazio su disco concesso all'utente è esaurito";
    case EFBIG:
      return "il file supera la dimensione massima consentita";
    case EROFS:
      return "il disco è di sola lettura";
    case EACCES:
      return "accesso negato";
    case EPERM:
      return "operazione non permessa";
    case ENOENT:
      return "il file o la cartella non esiste";
    case ENOTDIR:
      return "una parte del percorso non è una cartella";
    case EISDIR:
      return "è una cartella";
    case EEXIST:
      return "c'è già un file con questo nome";
    case ENOTEMPTY:
      return "la cartella non è vuota";
    case EIO:
      return "errore di lettura o scrittura del disco";
    case ENAMETOOLONG:
      return "il nome è troppo lungo";
    case EMFILE:
      return "il programma ha troppi file aperti";
    case ENFILE:
      return "il sistema ha troppi file aperti";
    case EBUSY:
      return "il file è in uso";
    default:
      // An unlisted code wraps the generic_category message in parentheses.
      return "errore del sistema (" + std::error_code(error, std::generic_category()).message() + ")";
  }
}

std::string errorText(const std::exception& e) {
  // A FileError text is returned as it stands, since it is already worded for the user.
  if (dynamic_cast<const FileError*>(&e)) return e.what();
  const auto* failure = dynamic_cast<const std::system_error*>(&e);
  // Only errno-based categories are rewritten; any other category, or an exception that is not a
  // system_error, keeps its what().
  if (!failure ||
      (failure->code().category() != std::generic_category() && failure->code().category() != std::system_category()))
    return e.what();
  // The system's words stand in the text as its category gives them.
  std::string text = failure->what();
  const std::string system = failure->code().message();
  const size_t at = text.rfind(system);
  // When the system's message is empty or absent from what(), the Italian reason is appended after
  // a colon instead; rfind replaces the last occurrence.
  if (system.empty() || at == std::string::npos) return text + ": " + reasonText(failure->code().value());
  return text.replace(at, system.size(), reasonText(failure->code().value()));
}

}  // namespace platform
