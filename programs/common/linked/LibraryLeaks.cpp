// Linked into each viewer program. When the display goes away Qt ends the program with exit()
// from inside its event loop: the application object never ends, and the session bus and
// font configuration libraries keep what their Qt owners would have given back. Those blocks
// are the libraries' own, not the program's; every other leak is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define ZENTOR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENTOR_LEAK_CHECKED 1
#endif
#endif

#ifdef ZENTOR_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
// A clean end says nothing of the suppressed blocks.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
