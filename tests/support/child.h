// Runs a piece of a test in a forked child, for what must not touch the test
// process: resource limits, signals that end it, mount namespaces, another user.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

namespace child {

struct Result {
  int status = -1;  // as waitpid gives it
  std::string said; // what the child's body returned
  bool exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
  int signal() const { return WIFSIGNALED(status) ? WTERMSIG(status) : 0; }
};

// The body's text comes back through a pipe; a body that does not return
// (a signal ends the child) says nothing.
inline Result run(const std::function<std::string()>& body) {
  int pipe_fds[2];
  Result r;
  if (::pipe(pipe_fds) != 0) return r;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    return r;
  }
  if (pid == 0) {
    ::close(pipe_fds[0]);
    std::string said = body();
    for (std::size_t done = 0; done < said.size();) {
      ssize_t n = ::write(pipe_fds[1], said.data() + done, said.size() - done);
      if (n <= 0) ::_exit(3);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  char buf[512];
  for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    r.said.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  while (::waitpid(pid, &r.status, 0) < 0 && errno == EINTR) {
  }
  return r;
}

// Files may grow to at most bytes from here on, and SIGXFSZ has its default
// action (ending the process), as in a shell after `ulimit -f`.
inline void limit_file_size(rlim_t bytes) {
  rlimit limit{bytes, bytes};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, SIG_DFL);
}

// An ordinary user's ids: nobody's where the tests run as root, as CI does;
// otherwise the user's own.
inline uid_t ordinary_uid() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
inline gid_t ordinary_gid() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

// Gives path to the ordinary user, where root may.
inline bool give_to_ordinary_user(const char* path) {
  return ::geteuid() != 0 || ::chown(path, ordinary_uid(), ordinary_gid()) == 0;
}

// From here on the child is the ordinary user, whom permissions bind;
// false when it could not become one.
inline bool become_ordinary_user() {
  const uid_t uid = ordinary_uid();
  const gid_t gid = ordinary_gid();
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) return false;
  return ::geteuid() != 0;
}

}  // namespace child
