#include "rooms/service_thread.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace zv::rooms {

namespace {

// Events handled before the replies go out and the mailbox is read again, so one busy
// socket cannot hold back what other threads have posted.
constexpr int kEventsPerPass = 256;

thread_local const ServiceThread* tCurrent = nullptr;
thread_local std::vector<ServiceThread*> tToWake;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data)); }

}  // namespace

ServiceThread::ServiceThread(size_t index, size_t count, SharedRooms& shared)
    : index_(index), count_(count), shared_(shared) {}

ServiceThread::~ServiceThread() {
  for (const Posted& item : mailbox_) {
    if (item.packet) enet_packet_destroy(item.packet);
  }
  if (host_) enet_host_destroy(host_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

bool ServiceThread::Bind(const ENetAddress& address, size_t slots) {
  // Created unbound, so the socket can join the port's group before it binds.
  host_ = enet_host_create(nullptr, slots, kChannelCount, 0, 0);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  const int one = 1;
  if (!host_ || wakeFd_ < 0 || setsockopt(host_->socket, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0 ||
      enet_socket_bind(host_->socket, &address) != 0) {
    return false;
  }
  host_->address = address;
  // ENet's socket buffers stay as they are: they hold some 15 ms of one thread's share of
  // 1,000 races, enough for a burst. A bigger one would only let views queue for longer when
  // the service falls behind, and a late view is worth less than the next one.

  // ENet reassembles a message before we see it; beyond this it drops the fragments itself.
  // Anything between our own limit and this reaches us whole, so its sender hears why it is
  // being disconnected.
  host_->maximumPacketSize = 4 * 1024 * 1024;
  bound_ = true;
  return true;
}

void ServiceThread::Run(const std::atomic<bool>& stop, const std::atomic<bool>& farewellsSent) {
  tCurrent = this;
  while (!stop.load()) Pass(20);
  while (!farewellsSent.load()) Pass(5);
  // Give the farewells a moment to leave before the socket closes.
  const double until = SteadySeconds() + 0.3;
  while (SteadySeconds() < until && !peers_.empty()) Pass(10);
  tCurrent = nullptr;
}

void ServiceThread::Pass(int timeoutMs) {
  pollfd fds[2] = {{host_->socket, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  poll(fds, 2, timeoutMs);
  if (fds[1].revents & POLLIN) {
    uint64_t wakes = 0;
    [[maybe_unused]] const ssize_t got = read(wakeFd_, &wakes, sizeof wakes);
  }
  // Each service call also sends what the last events queued and reads the socket again, so
  // replies leave between bursts instead of after them.
  ENetEvent event;
  for (int handled = 0; handled < kEventsPerPass && enet_host_service(host_, &event, 0) > 0; ++handled) {
    Handle(event);
    WakeThoseWaiting();
  }
  DeliverMailbox();
  enet_host_flush(host_);
}

void ServiceThread::Handle(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      std::lock_guard lock(shared_.mutex);
      if (shared_.connections.load() >= shared_.maxConnections) {
        TurnAway(event.peer);
        break;
      }
      ++shared_.connections;
      const PeerId id = static_cast<PeerId>(nextLocal_++ * count_ + index_);
      event.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
      peers_[id] = event.peer;
      shared_.service->OnConnect(id, event.peer->address.host, SteadySeconds());
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      if (event.peer->data) {
        std::lock_guard lock(shared_.mutex);
        shared_.service->OnPacket(IdOf(event.peer), event.channelID,
                                  {event.packet->data, event.packet->dataLength}, SteadySeconds());
      }
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      if (!event.peer->data) break;  // turned away at connect
      std::lock_guard lock(shared_.mutex);
      const PeerId id = IdOf(event.peer);
      peers_.erase(id);
      --shared_.connections;
      shared_.service->OnDisconnect(id);
      event.peer->data = nullptr;
      break;
    }
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

void ServiceThread::TurnAway(ENetPeer* peer) {
  WireWriter w;
  w.U8(static_cast<uint8_t>(Event::Farewell)).U8(static_cast<uint8_t>(FarewellCode::ServerFull));
  w.Text("the room service is full; try again in a moment");
  ENetPacket* packet = enet_packet_create(w.Data().data(), w.Data().size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet && enet_peer_send(peer, kChannelReliable, packet) != 0) enet_packet_destroy(packet);
  enet_peer_disconnect_later(peer, 0);  // its data stays empty: nothing it sends is read
}

void ServiceThread::Send(PeerId peer, uint8_t channel, std::span<const uint8_t> bytes) {
  const uint32_t flags = channel == kChannelViews ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (!packet) return;
  const Posted item{peer, channel, packet};
  if (OnThisThread()) {
    // What others posted for this peer was made first and goes first.
    DeliverMailbox();
    return Deliver(item);
  }
  Post(item);
}

void ServiceThread::Close(PeerId peer) {
  const Posted item{peer, kChannelReliable, nullptr};
  if (OnThisThread()) {
    DeliverMailbox();
    return Deliver(item);
  }
  Post(item);
}

void ServiceThread::Post(const Posted& item) {
  std::lock_guard lock(mailboxMutex_);
  mailbox_.push_back(item);
  if (mailbox_.size() > 1) return;  // already woken
  if (tCurrent) {
    tToWake.push_back(this);
  } else {
    Wake();
  }
}

void ServiceThread::Wake() {
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = write(wakeFd_, &one, sizeof one);
}

void ServiceThread::WakeThoseWaiting() {
  for (ServiceThread* thread : tToWake) thread->Wake();
  tToWake.clear();
}

void ServiceThread::DeliverMailbox() {
  {
    std::lock_guard lock(mailboxMutex_);
    if (mailbox_.empty()) return;
    delivering_.swap(mailbox_);
  }
  for (const Posted& item : delivering_) Deliver(item);
  delivering_.clear();
}

void ServiceThread::Deliver(const Posted& item) {
  auto it = peers_.find(item.peer);
  if (!item.packet) {
    if (it != peers_.end()) enet_peer_disconnect_later(it->second, 0);
    return;
  }
  if (it == peers_.end() || enet_peer_send(it->second, item.channel, item.packet) != 0) {
    enet_packet_destroy(item.packet);
  }
}

bool ServiceThread::OnThisThread() const { return tCurrent == this; }

}  // namespace zv::rooms
