/*
 * Takes the exit code out of the wait status POSIX std::system returns.
 */
#include "tests/support/exit_status.h"

#include <sys/wait.h>

int exit_status(int system_result) {
  return system_result != -1 && WIFEXITED(system_result) ? WEXITSTATUS(system_result) : -1;
}
