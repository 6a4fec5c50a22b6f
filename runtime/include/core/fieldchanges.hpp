// A count of the changes made to the descriptions of classes' members: what
// a remembered answer about a field (its type name, its pointer flag) is
// checked against, so it is dropped as soon as any class's tables change.
// Every writer of a class's tables counts its change: the meta-object's
// setters do, and so does a meta-object's end (its address may be reused).
// Code that writes a table it was handed in place counts the change itself.
#pragma once

// Never the same twice while a description can have changed in between.
unsigned long kelMemberTablesChangeCount();
void kelNoteMemberTablesChanged();
