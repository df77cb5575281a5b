// The exit status of a command run with std::system, as its program gave it;
// -1 when it did not end by itself (a signal ended it, or no shell ran).
#pragma once

int exit_status(int system_result);
