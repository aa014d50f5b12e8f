// Default options of the sanitizer runtimes, linked into every program of the sanitizer tree.
// Options in ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override these.

extern "C" {

// Stack-use-after-return finds references to dead coroutine frames and locals.
const char* __asan_default_options() {
  return "detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1";
}

const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}

// Only leaks whose every frame lies in a system library are suppressed; see the file.
const char* __lsan_default_options() {
  return "suppressions=" VACUVIA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// Keeps every loaded library mapped until the process ends. The GL driver is unloaded when the
// last context goes; its start-up leaks, reported at exit, would then come from an unknown
// module that no suppression can name.
int dlclose(void* /*handle*/) {
  return 0;
}
}
