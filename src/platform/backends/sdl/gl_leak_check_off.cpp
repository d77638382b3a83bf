// Linked into programs that open an OpenGL context (the GL tests, and the game in sanitizer
// builds): Mesa's drivers keep allocations the leak checker cannot attribute (they come from an
// unloaded driver), so leak checking is off in those programs alone. Other sanitizer checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
