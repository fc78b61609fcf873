#pragma once

// Runs a piece of a benchmark in a forked child process, for what must be measured in a fresh process
// (its first load, its memory), and hands back the text the piece returned.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace bench {

struct ChildOutput {
  std::string text;
  int status = -1;  // as waitpid gives it; -1 when there was no child
  bool Succeeded() const { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// The child runs work(), which returns a std::string, writes it to the parent and exits at once,
// skipping the parent's exit handlers (a private X server, say, is the parent's to stop).
template <class Work>
ChildOutput RunInChildProcess(const Work& work) {
  ChildOutput output;
  int ends[2];
  if (::pipe(ends) != 0) return output;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return output;
  }
  if (child == 0) {
    ::close(ends[0]);
    const std::string text = work();
    bool written = true;
    for (std::size_t sent = 0; sent < text.size() && written;) {
      const ssize_t wrote = ::write(ends[1], text.data() + sent, text.size() - sent);
      written = wrote > 0;
      if (written) sent += static_cast<std::size_t>(wrote);
    }
    ::close(ends[1]);
    ::_exit(written ? 0 : 1);
  }
  ::close(ends[1]);
  char buffer[4096];
  for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
    output.text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(ends[0]);
  ::waitpid(child, &output.status, 0);
  return output;
}

}  // namespace bench
