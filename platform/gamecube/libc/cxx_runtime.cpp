// cxx_runtime.cpp -- what compiled C++ expects of its runtime
//
// The program never ends by returning, so destructors of static objects
// are never registered.
extern "C" {
void *__dso_handle = nullptr;
int __cxa_atexit(void (*)(void *), void *, void *) { return 0; }
void __cxa_pure_virtual() {
    for (;;) {
    }
}
}
