// The command-line programs' messages in the host's language (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), from the catalogs the package installs in share/locale beside the program's bin/.
#pragma once

// Chooses the host's language for messages and finds the catalogs; until then Tr gives English.
void DosOpenMessageCatalog();

// The translation of an English message marked for the catalog, or the message itself.
const char* Tr(const char* english);
