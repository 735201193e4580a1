// Saves ever-bigger settings in a loop until it is killed. Each run continues from the
// step found in the file (a run that finds it damaged gives up); after every save it
// writes the step to standard output.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/framework/settings/JsonSettingsStore.h"
#include "settings/CrashWriterState.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SETTINGS_FILE\n", argv[0]);
    return 2;
  }
  platform::JsonSettingsStore store(argv[1]);
  if (!store.Load()) return 3;
  for (int step = store.GetInt("Step", 0) + 1;; ++step) {
    store.SetInt("Step", step);
    store.SetString("Payload", crash_writer::Payload(step));
    store.SetFloat("Ratio", crash_writer::Ratio(step));
    if (!store.Save()) return 4;
    const std::string line = std::to_string(step) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return 5;
  }
}
