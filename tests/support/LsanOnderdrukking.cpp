// Leaks that LeakSanitizer reports inside system libraries, not in memory this program owns:
// libfontconfig keeps a cache that Qt's offscreen platform loads and never frees at exit. The
// sanitizer runtime asks every test program for these through this function.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
