// The host application's product key: its registry key below HKEY_CURRENT_USER, under which
// the profiles ("<product>\\Profiles") and the fixed profile ("<product>\\FixedProfile") lie.
#pragma once

// "Software\\Host\\R1" unless a test sets another (hostsim/product.h). The text stays valid
// until the key is changed.
const wchar_t* morxProductKey();
