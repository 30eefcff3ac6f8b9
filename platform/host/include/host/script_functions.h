// Script functions a module defines for a document, and the code of the one invoked.
#pragma once

// Defines a script function under a name and a number; 5100 on success.
int moedDefun(const wchar_t* name, short number);
// Undefines the script function of that name and number; 5100 on success.
int moedUndef(const wchar_t* name, short number);
// Registers the function that runs for that number; 5100 on success.
int moedRegFunc(int (*function)(), int number);
// The number of the script function being invoked, or -5001 when none.
int moedGetFunCode();
