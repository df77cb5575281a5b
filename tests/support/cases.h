// A table of cases names its tests: each row's `name` is its test's name.
#pragma once

#include <string>

// For INSTANTIATE_TEST_SUITE_P: names each case after its row's `name`.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};
