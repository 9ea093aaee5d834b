// The sanitizers' options for a program started where /proc is not mounted, loaded into it with
// LD_PRELOAD: they read the environment through /proc, and its leak check needs /proc too.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:verify_asan_link_order=0";
}
