#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zv::score {

// A fixed set of database connections, each used by one thread at a time. A thread starts
// looking at "its" connection (picked by its id), so with as many connections as threads the
// lookups hardly ever meet; when all are busy it waits for its own.
template <class Connection>
class ConnectionPool {
 public:
  class Lease {
   public:
    Lease(Connection& c, std::unique_lock<std::mutex> lock) : connection_(&c), lock_(std::move(lock)) {}
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_; }

   private:
    Connection* connection_;
    std::unique_lock<std::mutex> lock_;
  };

  void Add(std::unique_ptr<Connection> c) { items_.push_back({std::move(c), std::make_unique<std::mutex>()}); }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  Connection& at(size_t i) { return *items_[i].connection; }

  Lease Acquire() {
    const size_t start = std::hash<std::thread::id>{}(std::this_thread::get_id()) % items_.size();
    for (size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[(start + i) % items_.size()];
      std::unique_lock lock(*item.mutex, std::try_to_lock);
      if (lock.owns_lock()) return Lease(*item.connection, std::move(lock));
    }
    Item& own = items_[start];
    return Lease(*own.connection, std::unique_lock(*own.mutex));
  }

 private:
  struct Item {
    std::unique_ptr<Connection> connection;
    std::unique_ptr<std::mutex> mutex;
  };
  std::vector<Item> items_;
};

}  // namespace zv::score
