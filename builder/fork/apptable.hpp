// Three sections of the builder program's application table that the
// builder reads long before its program exists: the "Composer List" (the
// templates of new dialogs, menus, connections, members and classes), the
// "Builder Info" (the type manager's default lists) and the "View Pair
// List" (the Java control that replaces each framework view when a dialog
// is converted). Every builder test program's fork carries them in its own
// base table, and the program's fork takes them over unchanged.
#pragma once

class KelTable;

namespace kel::builderfork {

void describeApplicationSections(KelTable& base);

} // namespace kel::builderfork
