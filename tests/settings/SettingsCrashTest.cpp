// Kills a process in the middle of saving, again and again, and checks that the file it
// leaves always holds a complete state that was written: the last one reported saved, or
// the one after it; and that the previous copy beside it is the state before that one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "settings/CrashWriterState.h"
#include "support/RepoPaths.h"

namespace {

struct Writer {
  pid_t pid = -1;
  int output = -1;  // read end of the writer's standard output
};

Writer StartWriter(const std::string& settingsPath) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    const char* program = SETTINGS_CRASH_WRITER;
    ::execl(program, program, settingsPath.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// Reads what is there (waiting up to timeoutMs for the first bytes); false on end of output.
bool ReadSome(int fd, std::string& into, int timeoutMs) {
  pollfd wait{fd, POLLIN, 0};
  if (::poll(&wait, 1, timeoutMs) <= 0) return true;
  char buffer[4096];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(got));
  return true;
}

int LastReportedStep(const std::string& output, int before) {
  int last = before;
  std::istringstream lines(output);
  std::string line;
  // A line cut off by the kill has no newline and is not counted.
  while (std::getline(lines, line)) {
    if (lines.eof()) break;
    last = std::stoi(line);
  }
  return last;
}

// True when the file holds exactly a state the writer saved, whose step goes to step.
bool ReadWrittenState(const std::string& path, int& step) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  try {
    return crash_writer::IsWrittenState(nlohmann::json::parse(text.str()), step);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

TEST(SettingsCrash, AKillAtAnyMomentLeavesTheOldOrTheNewFileNeverABrokenOne) {
  test_support::TempDir dir;
  const std::string path = (dir.Path() / "settings.json").string();
  std::mt19937 random(20261223);
  int reported = 0;        // the last step the writer confirmed as saved
  int killedMidWrite = 0;  // rounds whose kill left a temp file: it landed inside a save

  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Writer writer = StartWriter(path);
    ASSERT_GT(writer.pid, 0);
    std::string output;
    // Wait for the first save of this run, then kill it a random moment later.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      if (!ReadSome(writer.output, output, 100)) break;
    }
    ASSERT_NE(output.find('\n'), std::string::npos) << "the writer saved nothing";
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
    ::kill(writer.pid, SIGKILL);
    int status = 0;
    ::waitpid(writer.pid, &status, 0);
    while (ReadSome(writer.output, output, 1000)) {
    }
    ::close(writer.output);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << status;

    const int before = reported;
    reported = LastReportedStep(output, reported);
    ASSERT_GT(reported, before);

    int step = -1;
    ASSERT_TRUE(ReadWrittenState(path, step)) << "the file is not a state that was written";
    // Saved and confirmed: the file holds it, or the next one if that save finished
    // before the kill but its report did not.
    ASSERT_TRUE(step == reported || step == reported + 1)
        << "step " << step << ", reported " << reported;
    reported = step;
    // Written before the file is replaced: the state before it, or the file's own if the
    // kill came between the two renames.
    if (std::filesystem::exists(path + ".prev")) {
      int previous = -1;
      ASSERT_TRUE(ReadWrittenState(path + ".prev", previous)) << "the previous copy is broken";
      ASSERT_TRUE(previous == step - 1 || previous == step)
          << "previous copy at step " << previous << ", file at " << step;
    }
    if (std::filesystem::exists(path + ".tmp")) ++killedMidWrite;
  }
  // Much of the writer's time goes into saving (about one kill in seven lands between
  // creating the temp file and renaming it), so some kills must have hit a save.
  EXPECT_GT(killedMidWrite, 2);
  RecordProperty("KilledMidWrite", killedMidWrite);
}

}  // namespace
