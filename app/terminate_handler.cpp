// What appgen does when an exception escapes: the exception's text on
// standard error, then abort() (whose signal restores the terminal). It
// stands in for libstdc++'s verbose handler, which also names the
// exception's type and for that links the C++ demangler: some 45 KiB of code
// that every start would map in.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void say(const char* text) { std::fputs(text, stderr); }  // standard error is unbuffered

}  // namespace

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  say("appgen: terminated");
  if (std::exception_ptr escaped = std::current_exception()) {
    try {
      std::rethrow_exception(escaped);
    } catch (const std::exception& e) {
      say(": ");
      say(e.what());
    } catch (...) {
    }
  }
  say("\n");
  std::abort();
}

}  // namespace __gnu_cxx
