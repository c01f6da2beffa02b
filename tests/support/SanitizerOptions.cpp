// The sanitized tests' AddressSanitizer options, built into each of them: leaks count, and an allocation above
// 256 MB fails the test instead of returning null.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:max_allocation_size_mb=256:allocator_may_return_null=0";
}
