#include "platform/fake/fake_link.h"

#include "platform/fake/script.h"
#include "platform/run_error.h"

namespace zarvo {

void FakeLink::feed(std::string bytes, double atSeconds) {
  Schedule(events_, Event{atSeconds, std::move(bytes), false});
}

void FakeLink::hangUp(double atSeconds) { Schedule(events_, Event{atSeconds, {}, true}); }

void FakeLink::deliverDue() {
  double now = now_();
  while (!events_.empty() && events_.front().at <= now) {
    if (events_.front().hangUp) carrier_ = false;
    input_ += events_.front().bytes;
    events_.pop_front();
  }
}

void FakeLink::send(std::string_view bytes) {
  if (failSendsWith) throw RunError(failSendsWith, "transmit failed");
  sent.append(bytes);
  output_.add(bytes);
}

bool FakeLink::hasInput() {
  deliverDue();
  return !input_.empty();
}

char FakeLink::readChar() {
  deliverDue();
  if (input_.empty()) return '\0';
  char ch = input_.front();
  input_.erase(0, 1);
  return ch;
}

bool FakeLink::carrierPresent() {
  deliverDue();
  return carrier_;
}

double FakeLink::nextEventAt() const { return events_.empty() ? -1 : events_.front().at; }

double FakeLink::nextHangUpAt() const {
  for (const Event& event : events_)
    if (event.hangUp) return event.at;
  return -1;
}

namespace {

class ForwardingLink : public Link {
 public:
  ForwardingLink(FakeLink& link, int& closed) : link_(link), closed_(closed) {}
  ~ForwardingLink() override {
    link_.flush();
    ++closed_;
  }
  void send(std::string_view bytes) override { link_.send(bytes); }
  void flush() override { link_.flush(); }
  bool hasInput() override { return link_.hasInput(); }
  char readChar() override { return link_.readChar(); }
  bool carrierPresent() override { return link_.carrierPresent(); }
  void raiseDtr() override { link_.raiseDtr(); }
  int waitDescriptor() const override { return link_.waitDescriptor(); }

 private:
  FakeLink& link_;
  int& closed_;
};

}  // namespace

std::unique_ptr<Link> FakeLinkOpener::open(int port, const LineSpeed& speed) {
  if (failWith) throw RunError(failWith, "the line does not open");
  ++opened;
  openedPort = port;
  openedSpeed = speed;
  return std::make_unique<ForwardingLink>(link_, closed);
}

std::unique_ptr<Link> FakeLinkOpener::openHanded(const HandedLine& line, const LineSpeed& speed) {
  openedHanded = line;
  return open(0, speed);
}

}  // namespace zarvo
