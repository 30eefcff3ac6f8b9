// A module without DllMain or string table that depends on wintest_module.
extern "C" int wintestAnswer();

extern "C" __attribute__((visibility("default"))) int wintestPlainAnswer() {
    return wintestAnswer() + 1;
}
