#pragma once
// A throwaway PostgreSQL cluster for the tests: initdb on a temporary directory, the server
// on a free loopback port, stopped by its process id and removed when the test program ends.
#include <string>
#include <sys/types.h>

namespace zv::score::testing {

// A loopback port nothing listens on right now.
int FreeLoopbackPort();

class PostgresCluster {
 public:
  // The cluster of this test program, started on first use. nullptr, with the reason, when
  // PostgreSQL's programs are not installed or the cluster does not come up.
  static PostgresCluster* Shared(std::string* why);

  // A new, empty database, and the libpq connection text for it; empty with error set when it
  // cannot be made.
  std::string NewDatabase(std::string* error);

  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

 private:
  PostgresCluster() = default;
  bool Start(std::string* why);
  std::string ConnectionText(const std::string& database) const;

  std::string dir_;
  std::string bin_;
  int port_ = 0;
  pid_t pid_ = -1;
  int databases_ = 0;
};

}  // namespace zv::score::testing
