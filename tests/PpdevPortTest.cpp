#include "drive/PpdevPort.h"

#include <gtest/gtest.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

// Real open and flock on plain files standing in for the device; the ioctls are recorded.
class FakeDevice final : public PpdevSystem {
public:
  int Open(const char* path, int flags) override {
    if (auto it = openErrors.find(path); it != openErrors.end()) {
      errno = it->second;
      return -1;
    }
    return PpdevSystem::Open(path, flags);
  }
  int Ioctl(int, unsigned long request, void* argument) override {
    Call call{request, -1};
    if (request == PPWDATA)
      call.value = *static_cast<unsigned char*>(argument);
    if (request == PPDATADIR)
      call.value = *static_cast<int*>(argument);
    calls.push_back(call);
    if (request == PPCLAIM && claimBlocks) {
      ::poll(nullptr, 0, -1); // sleeps like a claim of a busy port, until a signal
      errno = EINTR;
      return -1;
    }
    if (request == PPWDATA && writeError) {
      errno = writeError;
      return -1;
    }
    return 0;
  }

  struct Call {
    unsigned long request;
    int value;
  };
  std::map<std::string, int> openErrors;
  std::vector<Call> calls;
  bool claimBlocks = false;
  int writeError = 0;
};

class PpdevPortTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/ravelin-ppdev-XXXXXX";
    root = ::mkdtemp(pattern);
    location.parportInfoDir = root / "proc";
    location.deviceDir = root / "dev";
    location.claimTimeout = std::chrono::milliseconds(100);
    fs::create_directories(location.deviceDir);
    // parport0 is a card at another address; the port at 0x378 (888) is parport1.
    AddPort("parport0", "632\t1656\n");
    AddPort("parport1", "888\t1912\n");
    AddPort("parport10", "888\t1912\n");
  }
  void TearDown() override { fs::remove_all(root); }

  void AddPort(const std::string& name, const std::string& baseAddr) {
    fs::create_directories(location.parportInfoDir / name);
    std::ofstream(location.parportInfoDir / name / "base-addr") << baseAddr;
    std::ofstream(location.deviceDir / name);
  }
  std::vector<unsigned long> Requests() const {
    std::vector<unsigned long> out;
    for (const auto& call : device.calls)
      out.push_back(call.request);
    return out;
  }

  fs::path root;
  PortLocation location;
  FakeDevice device;
};

TEST_F(PpdevPortTest, ClaimsTheParportAt0x378AndWritesOneDataWriteEach) {
  auto opened = PpdevPort::Open(location, device);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<PpdevPort>>(opened));
  auto& port = std::get<std::unique_ptr<PpdevPort>>(opened);
  EXPECT_EQ(port->Device(), location.deviceDir / "parport1");
  // Opening claims and turns the data lines outward; it writes no data.
  ASSERT_EQ(Requests(), (std::vector<unsigned long>{PPCLAIM, PPDATADIR}));
  EXPECT_EQ(device.calls[1].value, 0);

  device.calls.clear();
  EXPECT_FALSE(port->Write(6));
  EXPECT_FALSE(port->Write(6));
  ASSERT_EQ(Requests(), (std::vector<unsigned long>{PPWDATA, PPWDATA}));
  EXPECT_EQ(device.calls[0].value, 6);

  device.calls.clear();
  port.reset();
  EXPECT_EQ(Requests(), (std::vector<unsigned long>{PPRELEASE}));
}

TEST_F(PpdevPortTest, AFailedWriteSaysWhy) {
  auto opened = PpdevPort::Open(location, device);
  auto& port = std::get<std::unique_ptr<PpdevPort>>(opened);
  device.writeError = ENODEV;
  const auto error = port->Write(3);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->error, ENODEV);
}

PortRefusal Refusal(PpdevPort::OpenResult result) {
  if (auto* refusal = std::get_if<PortRefusal>(&result))
    return *refusal;
  ADD_FAILURE() << "the port was opened";
  return {};
}

TEST_F(PpdevPortTest, EachRefusalSaysWhyAndWhatToDo) {
  const std::string dev = (location.deviceDir / "parport1").string();
  struct Case {
    const char* name;
    int openError;
    PortRefusalKind kind;
    std::vector<std::string> mentions;
  } cases[] = {
      {"module missing", ENOENT, PortRefusalKind::NoDevice, {"ppdev", "modprobe ppdev", dev}},
      {"not in group lp", EACCES, PortRefusalKind::PermissionDenied, {"Permission denied", "group lp", dev}},
      {"device busy", EBUSY, PortRefusalKind::Busy, {"in use by another program", dev}},
      {"anything else", EIO, PortRefusalKind::Other, {std::strerror(EIO), dev}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device.openErrors[dev] = c.openError;
    const auto refusal = Refusal(PpdevPort::Open(location, device));
    EXPECT_EQ(refusal.kind, c.kind);
    for (const auto& text : c.mentions)
      EXPECT_NE(refusal.message.find(text), std::string::npos) << refusal.message;
  }
}

TEST_F(PpdevPortTest, NoParportAt0x378IsRefusedWithoutOpeningAnything) {
  for (const char* name : {"parport1", "parport10"})
    std::ofstream(location.parportInfoDir / name / "base-addr") << "956\t1980\n";
  auto refusal = Refusal(PpdevPort::Open(location, device));
  EXPECT_EQ(refusal.kind, PortRefusalKind::NoPort);
  EXPECT_NE(refusal.message.find("0x378"), std::string::npos);

  location.parportInfoDir = root / "missing"; // no parport driver at all
  EXPECT_EQ(Refusal(PpdevPort::Open(location, device)).kind, PortRefusalKind::NoPort);
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(PpdevPortTest, ASecondInstanceIsRefusedAtOnceByTheLock) {
  auto first = PpdevPort::Open(location, device);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<PpdevPort>>(first));
  device.calls.clear();
  const auto refusal = Refusal(PpdevPort::Open(location, device));
  EXPECT_EQ(refusal.kind, PortRefusalKind::Busy);
  EXPECT_TRUE(device.calls.empty()); // never queued for the claim
}

TEST_F(PpdevPortTest, AClaimThatCannotBeHadGivesUpInTime) {
  device.claimBlocks = true;
  const auto refusal = Refusal(PpdevPort::Open(location, device));
  EXPECT_EQ(refusal.kind, PortRefusalKind::Busy);
  EXPECT_EQ(Requests().back(), static_cast<unsigned long>(PPCLAIM)); // nothing after the claim

  device.claimBlocks = false; // the lock went with the refused attempt
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<PpdevPort>>(PpdevPort::Open(location, device)));
}

} // namespace
} // namespace ravelin
