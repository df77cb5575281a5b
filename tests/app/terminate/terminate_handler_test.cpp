// appgen's own terminate handler, linked in as the program links it.
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

namespace {

TEST(TerminateHandler, AnEscapedExceptionIsNamedOnStandardErrorAndAborts) {
  EXPECT_DEATH(
      {
        try {
          throw std::runtime_error("the disk went away");
        } catch (...) {
          std::terminate();  // as when nothing catches it
        }
      },
      "appgen: terminated: the disk went away");
}

TEST(TerminateHandler, TerminateWithoutAnExceptionStillSaysSo) {
  EXPECT_DEATH(std::terminate(), "appgen: terminated\n");
}

}  // namespace
