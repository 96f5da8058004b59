// Defaults of the sanitizer runtimes for the test programs of the sanitizer
// build (TAV_SANITIZE): leaks are reported, and only third-party leaks listed
// in tests/lsan.supp are let pass; undefined behaviour stops the program.
// Ordinary builds never call these.

#define TAV_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

// An allocation's and a free's stacks are kept twenty frames deep (thirty by
// default), which reaches the test's own frame from anywhere in the program:
// taking the stack at every allocation is a quarter of a sanitized run's time.
TAV_SANITIZER_HOOK __asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:"
           "malloc_context_size=20";
}

TAV_SANITIZER_HOOK __lsan_default_options()
{
    return "suppressions=" TAV_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}

TAV_SANITIZER_HOOK __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
