// The device libraries under the window tests keep a few allocations for the life of the process
// (D-Bus connections, ALSA's configuration); they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libasound.so\n";
}
