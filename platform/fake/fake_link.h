#pragma once
// The test double of the caller's line: caller bytes and a hang-up scheduled
// at clock times of the fake console, and every byte the door sent recorded.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <vector>

#include "platform/link.h"
#include "platform/output_queue.h"

namespace zarvo {

class FakeLink : public Link {
 public:
  // Caller bytes that arrive at `atSeconds` of fake time (see FakeConsole::now);
  // a negative time means at once.
  void feed(std::string bytes, double atSeconds = -1);
  void hangUp(double atSeconds = -1);

  void send(std::string_view bytes) override;
  void flush() override { output_.flush(); }
  bool hasInput() override;
  char readChar() override;
  bool carrierPresent() override;
  void raiseDtr() override { ++dtrRaised; }
  int waitDescriptor() const override { return -1; }

  // Everything the door sent, and a way to take it piece by piece.
  std::string sent;
  std::string takeSent() { return std::exchange(sent, {}); }
  // The writes in which it left the door's output queue.
  std::vector<std::string> writes;
  int dtrRaised = 0;
  // Fails every send with this error number when set (a transmit failure).
  int failSendsWith = 0;

  // For the console: the earliest scripted event still to come, or a negative value.
  double nextEventAt() const;
  // The time of the next scripted hang-up, or a negative value.
  double nextHangUpAt() const;
  void setClock(const std::function<double()>& now) { now_ = now; }

 private:
  void deliverDue();
  struct Event {
    double at;
    std::string bytes;
    bool hangUp;
  };
  std::deque<Event> events_;
  std::string input_;
  bool carrier_ = true;
  std::function<double()> now_ = [] { return 0.0; };
  OutputQueue output_{[this](std::string_view bytes) { writes.emplace_back(bytes); }};
};

// Opens every port onto one FakeLink (the door owns and closes what it is
// handed; the FakeLink stays with the test), counting opens and closes.
class FakeLinkOpener : public LinkOpener {
 public:
  explicit FakeLinkOpener(FakeLink& link) : link_(link) {}
  std::unique_ptr<Link> open(int port, const LineSpeed& speed) override;
  // A handed line opens onto the same FakeLink, noted in openedHanded.
  std::unique_ptr<Link> openHanded(const HandedLine& line, const LineSpeed& speed) override;

  int opened = 0, closed = 0;
  int openedPort = 0;  // 0 for a handed line
  LineSpeed openedSpeed;
  std::optional<HandedLine> openedHanded;
  int failWith = 0;  // the open fails with this error number when set

 private:
  FakeLink& link_;
};

}  // namespace zarvo
