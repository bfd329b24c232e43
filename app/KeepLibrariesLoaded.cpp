// Under AddressSanitizer shared libraries stay mapped until the process ends. Mesa unloads
// its GL driver when the last context goes, and the leak check at exit could then name none
// of the driver's frames ("<unknown module>"), so no suppression of tests/lsan.supp could
// match the small allocations the driver keeps for the life of the process. The GL tests do
// the same (tests/desktop/KeepGlDriversLoaded.cpp). Release builds are not touched.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}
#endif
