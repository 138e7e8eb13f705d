#pragma once
// The reasons the system gives for a failure, as the user reads them: in
// Italian. Every message that shows why a file, a folder or a system call
// failed takes its reason from here.
#include <exception>
#include <string>

namespace platform {

// The reason for `error` (an errno value) in Italian, lower case, to follow a
// colon: "lo spazio su disco è esaurito", "accesso negato", "è una cartella".
// The faults a user meets (no space, a read-only disk, permissions, a missing
// file or folder, a folder in place of a file, a disk error, a name too long,
// too many open files, a file too large, a name taken, a folder not empty, a
// file in use) have words of their own; any other keeps the system's text
// after Italian ones: "errore del sistema (Operation not supported)".
std::string reasonText(int error);

// What the user is told of a failure: the text of a FileError as it is (it
// already carries its reason in Italian); for another failure of a system
// call, its text with the system's reason said by reasonText; any other
// failure's own text.
std::string errorText(const std::exception& e);

}  // namespace platform
