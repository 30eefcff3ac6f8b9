// The host's rules for symbol names and its table of reserved names.
#pragma once

// 5100 when the text is a valid symbol name: not empty, at most 255 characters, none of
// < > / \ " : ; ? * , = ` and, when pipeTest is non-zero, no '|'. -5001 otherwise (also null).
int modbSNValid(const wchar_t* name, int pipeTest);
// The name is the reserved name at index (0 to 24), compared without regard to case.
bool modbIsReservedString(const wchar_t* name, int index);
// The reserved name at index, localized or as stored; null for an index without one or without
// a localized form.
const wchar_t* modbGetReservedString(int index, bool localized);
