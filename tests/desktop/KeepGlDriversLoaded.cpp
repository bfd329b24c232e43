// Under AddressSanitizer the GL driver stays mapped until the process ends. Mesa unloads its
// driver when the last context goes, and the leak check at exit could then name none of the
// driver's frames ("<unknown module>"), so no suppression of tests/lsan.supp could match the
// small allocations the driver keeps for the life of the process. The game binary does the
// same in sanitizer builds (app/KeepLibrariesLoaded.cpp).
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}
#endif
