#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "score/log_writer.h"

namespace zv::score {
namespace {

// What the log file holds, line by line, without the time stamps.
std::vector<std::string> Written(std::FILE* file) {
  std::rewind(file);
  std::vector<std::string> lines;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file)) {
    std::string line(buffer);
    const size_t text = line.find("zelvoran-score: ");
    lines.push_back(line.substr(text + 16, line.size() - text - 17));
  }
  return lines;
}

// Several threads log at once and the writer goes away right after: every line is written,
// each thread's in its own order. The test's own thread logs to a second writer too, after
// the first one is gone.
TEST(LogWriterTest, EveryLineOfEveryThreadIsWrittenInItsThreadsOrder) {
  constexpr int kThreads = 4, kLines = 2000;
  std::FILE* first = std::tmpfile();
  std::FILE* second = std::tmpfile();
  ASSERT_TRUE(first && second);
  for (std::FILE* file : {first, second}) {
    LogWriter log(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&log, t] {
        for (int i = 0; i < kLines; ++i) log.Write(std::to_string(t) + " " + std::to_string(i));
      });
    }
    for (int i = 0; i < kLines; ++i) log.Write(std::to_string(kThreads) + " " + std::to_string(i));
    for (std::thread& thread : threads) thread.join();
  }
  for (std::FILE* file : {first, second}) {
    const auto lines = Written(file);
    EXPECT_EQ(lines.size(), size_t{(kThreads + 1) * kLines});
    std::map<int, int> next;
    for (const std::string& line : lines) {
      const int thread = std::stoi(line), number = std::stoi(line.substr(line.find(' ') + 1));
      EXPECT_EQ(number, next[thread]++) << "thread " << thread;
    }
    std::fclose(file);
  }
}

}  // namespace
}  // namespace zv::score
