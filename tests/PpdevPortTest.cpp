#include "drive/PpdevPort.h"

#include "FakeParports.h"

#include <gtest/gtest.h>

#include <functional>
#include <linux/ppdev.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::FakeDevice;
using testing::FakeParports;

class PpdevPortTest : public ::testing::Test {
protected:
  void SetUp() override {
    // parport0 is a card at another address; the port at 0x378 (888) is parport1.
    fake.AddPort(0, "632\t1656\n");
    fake.AddPort(1, "888\t1912\n");
    fake.AddPort(10, "888\t1912\n");
  }
  std::vector<unsigned long> Requests() const {
    std::vector<unsigned long> out;
    for (const auto& call : device.calls)
      out.push_back(call.request);
    return out;
  }
  PpdevPort::OpenResult Open() { return PpdevPort::Open(fake.location, device); }

  FakeParports fake;
  FakeDevice device;
};

PortRefusal Refusal(PpdevPort::OpenResult result) {
  if (auto* refusal = std::get_if<PortRefusal>(&result))
    return *refusal;
  ADD_FAILURE() << "the port was opened";
  return {};
}

bool Opened(const PpdevPort::OpenResult& result) {
  return std::holds_alternative<std::unique_ptr<PpdevPort>>(result);
}

TEST_F(PpdevPortTest, ClaimsTheParportAt0x378AndWritesOneDataWriteEach) {
  auto opened = Open();
  ASSERT_TRUE(Opened(opened));
  auto& port = std::get<std::unique_ptr<PpdevPort>>(opened);
  EXPECT_EQ(port->Device(), fake.Device(1));
  // Opening makes PPCLAIM's own control writes and nothing more: no direction, no data.
  ASSERT_EQ(Requests(), (std::vector<unsigned long>{PPCLAIM}));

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
  auto opened = Open();
  auto& port = std::get<std::unique_ptr<PpdevPort>>(opened);
  device.writeError = ENODEV;
  const auto error = port->Write(3);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->error, ENODEV);
}

TEST_F(PpdevPortTest, TheChosenPortIsFoundByNumberOrAddress) {
  struct Case {
    const char* name;
    PortChoice choice;
    std::optional<int> opens; // the parport opened, or none found
  } cases[] = {
      {"by default, the lowest-numbered port at 0x378", PortChoice{}, 1},
      {"an address", BaseAddress{632}, 0},
      {"a number", ParportNumber{10}, 10},
      {"an address no port has", BaseAddress{0x3bc}, std::nullopt},
      {"a number the kernel does not list", ParportNumber{2}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake.location.port = c.choice;
    device.opened.clear();
    auto result = Open();
    if (c.opens) {
      ASSERT_TRUE(Opened(result));
      EXPECT_EQ(std::get<std::unique_ptr<PpdevPort>>(result)->Device(), fake.Device(*c.opens));
      continue;
    }
    const auto refusal = Refusal(std::move(result));
    EXPECT_EQ(refusal.kind, PortRefusalKind::NoPort);
    EXPECT_EQ(refusal.wanted, c.choice);
    EXPECT_TRUE(refusal.device.empty());
    EXPECT_EQ(refusal.ports, (std::vector<Parport>{{0, 632}, {1, 888}, {10, 888}}));
    EXPECT_TRUE(device.opened.empty());
  }
}

TEST_F(PpdevPortTest, NoParportDriverAtAllIsNoPort) {
  fake.location.parportInfoDir = fake.root / "missing";
  const auto refusal = Refusal(Open());
  EXPECT_EQ(refusal.kind, PortRefusalKind::NoPort);
  EXPECT_TRUE(refusal.ports.empty());
  EXPECT_TRUE(device.opened.empty());
}

TEST_F(PpdevPortTest, ASecondInstanceIsRefusedAtOnceByTheLockAndNamed) {
  auto first = Open();
  ASSERT_TRUE(Opened(first));
  fake.AddHolder(4242, "Ravelin", fake.Device(1));
  fake.SetActive(1, "ppdev0");
  device.calls.clear();
  const auto refusal = Refusal(Open());
  EXPECT_EQ(refusal.kind, PortRefusalKind::Busy);
  EXPECT_EQ(refusal.activeDevice, "ppdev0");
  EXPECT_EQ(refusal.holders, (std::vector<PortHolder>{{4242, "Ravelin"}}));
  EXPECT_TRUE(device.calls.empty()); // never queued for the claim
}

// Sleeping in PPCLAIM would hold ppdev's one lock and stall the holder's own writes.
TEST_F(PpdevPortTest, APortSeenHeldIsRefusedWithoutAClaim) {
  struct Case {
    const char* active; // devices/active as the kernel writes it; nullptr: no such file
    bool claims;
  } cases[] = {
      {"none", true},
      {nullptr, true},
      {"lp", false},
      {"ppdev1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.active ? c.active : "(no file)");
    fs::remove(fake.PortDir(1) / "devices" / "active");
    if (c.active)
      fake.SetActive(1, c.active);
    device.calls.clear();
    auto result = Open();
    if (c.claims) {
      EXPECT_TRUE(Opened(result));
      EXPECT_EQ(Requests(), (std::vector<unsigned long>{PPCLAIM}));
      continue;
    }
    const auto refusal = Refusal(std::move(result));
    EXPECT_EQ(refusal.kind, PortRefusalKind::Busy);
    EXPECT_EQ(refusal.activeDevice, c.active);
    EXPECT_TRUE(device.calls.empty());
  }
  // The refusal let go of the device: with the port free again, it is had.
  fake.SetActive(1, "none");
  EXPECT_TRUE(Opened(Open()));
}

TEST_F(PpdevPortTest, AClaimThatCannotBeHadGivesUpInTime) {
  device.claimBlocks = true;
  const auto refusal = Refusal(Open());
  EXPECT_EQ(refusal.kind, PortRefusalKind::Busy);
  EXPECT_FALSE(device.unboundedClaim);
  EXPECT_EQ(Requests().back(), static_cast<unsigned long>(PPCLAIM)); // nothing after the claim

  device.claimBlocks = false; // the lock went with the refused attempt
  EXPECT_TRUE(Opened(Open()));
}

TEST_F(PpdevPortTest, WithoutATimerForTheDeadlineThePortIsNotClaimed) {
  device.timerError = EAGAIN;
  const auto refusal = Refusal(Open());
  EXPECT_EQ(refusal.kind, PortRefusalKind::Other);
  EXPECT_EQ(refusal.error, EAGAIN);
  EXPECT_TRUE(device.calls.empty()); // a claim without a bound is never started

  device.timerError = 0;
  EXPECT_TRUE(Opened(Open()));
}

TEST(ParportListTest, ListsTheKernelsPortsByNumber) {
  FakeParports fake;
  fake.AddPort(10, "888\t1912\n");
  fake.AddPort(2, "53264\t53248\n");
  fake.AddPort(0, "888 0\n");
  const ParportList list = ListParports(fake.location.parportInfoDir);
  EXPECT_EQ(list.ports, (std::vector<Parport>{{0, 888}, {2, 53264}, {10, 888}}));
  EXPECT_TRUE(list.skipped.empty()); // "default" beside them is no port
  EXPECT_EQ(list.error, 0);
  const ParportList none = ListParports(fake.root / "missing"); // no parport driver
  EXPECT_TRUE(none.ports.empty());
  EXPECT_EQ(none.error, 0);
}

// An entry that may not be read is no proof that there is no port: it is told for what it is.
TEST(ParportListTest, AnEntryThatCannotBeReadIsAnErrorNotASkippedEntry) {
  using testing::FakeDevice;
  struct Case {
    const char* name;
    std::function<void(FakeParports&, FakeDevice&)> fault;
    int error;
  } cases[] = {
      {"mode 000", [](auto& f, auto& d) { d.openErrors[f.PortDir(0) / "base-addr"] = EACCES; },
       EACCES},
      {"cannot be read",
       [](auto& f, auto&) {
         fs::remove(f.PortDir(0) / "base-addr");
         fs::create_directories(f.PortDir(0) / "base-addr");
       },
       EISDIR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeParports fake;
    fake.AddPort(0, "888\t1912\n");
    fake.AddPort(1, "956\t1980\n");
    FakeDevice device;
    c.fault(fake, device);
    const ParportList list = ListParports(fake.location.parportInfoDir, device);
    EXPECT_EQ(list.ports, (std::vector<Parport>{{1, 956}}));
    EXPECT_TRUE(list.skipped.empty());
    EXPECT_EQ(list.error, c.error);
    EXPECT_EQ(list.errorAt, fake.PortDir(0) / "base-addr");
  }
}

// Only what the kernel writes: "%lu\t%lu\n" in base-addr, "parport%d" as the directory.
TEST(ParportListTest, TakesOnlyWhatTheKernelWrites) {
  struct Case {
    const char* dir;
    const char* baseAddr;                 // nullptr: no such file
    std::optional<unsigned long> address; // none: skipped
  } cases[] = {
      {"parport0", "888\t1912\n", 888},
      {"parport0", "888", 888},
      {"parport0", "0\t0\n", 0},
      {"parport0", "18446744073709551615\t0\n", 18446744073709551615ul},
      {"parport0", "-1\t0\n", std::nullopt},
      {"parport0", "+888\t0\n", std::nullopt},
      {"parport0", "888garbage\t0\n", std::nullopt},
      {"parport0", "0x378\t0\n", std::nullopt},
      {"parport0", "0888\t0\n", std::nullopt},
      {"parport0", " 888\t0\n", std::nullopt},
      {"parport0", "18446744073709551616\t0\n", std::nullopt},
      {"parport0", "", std::nullopt},
      {"parport0", nullptr, std::nullopt},
      {"parport01", "888\t0\n", std::nullopt},
      {"parport-1", "888\t0\n", std::nullopt},
      {"parport+1", "888\t0\n", std::nullopt},
      {"parport", "888\t0\n", std::nullopt},
      {"parportx", "888\t0\n", std::nullopt},
      {"parport2147483648", "888\t0\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " " + (c.baseAddr ? c.baseAddr : "(no base-addr)"));
    FakeParports fake;
    const auto dir = fake.location.parportInfoDir / c.dir;
    fs::create_directories(dir);
    if (c.baseAddr)
      std::ofstream(dir / "base-addr") << c.baseAddr;
    const ParportList list = ListParports(fake.location.parportInfoDir);
    if (c.address) {
      EXPECT_EQ(list.ports, (std::vector<Parport>{{0, *c.address}}));
      EXPECT_TRUE(list.skipped.empty());
    } else {
      EXPECT_TRUE(list.ports.empty());
      EXPECT_EQ(list.skipped, (std::vector<std::string>{c.dir}));
    }
  }
  EXPECT_EQ(ParportNumberOf("parport2147483647"), 2147483647);
  EXPECT_EQ(ParportName(12), "parport12");
}

// A zero timeout once disarmed the deadline; a thread with the signal blocked never saw it.
TEST_F(PpdevPortTest, TheClaimsDeadlineHoldsForAnyTimeoutAndThread) {
  device.claimBlocks = true;
  for (const auto timeout : {std::chrono::milliseconds(0), std::chrono::milliseconds(-5)}) {
    fake.location.claimTimeout = timeout;
    EXPECT_EQ(Refusal(Open()).kind, PortRefusalKind::Busy);
    EXPECT_FALSE(device.unboundedClaim);
  }
  fake.location.claimTimeout = std::chrono::milliseconds(100);
  PortRefusalKind kind = PortRefusalKind::Other;
  std::thread claimer([&] {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    kind = Refusal(Open()).kind;
    // Nothing of the deadline is left pending once the claim is over.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGRTMAX));
  });
  claimer.join();
  EXPECT_EQ(kind, PortRefusalKind::Busy);
  EXPECT_FALSE(device.unboundedClaim);
}

TEST(PortHoldersTest, AreTheProcessesWithTheDeviceOpen) {
  FakeParports fake;
  fake.AddPort(0, "888\t1912\n");
  fake.AddPort(1, "956\t1980\n");
  testing::FakeDevice device;
  fake.AddHolder(300, "pptest", fake.Device(0));
  fake.AddHolder(300, "pptest", fake.Device(0), 4); // twice open, named once
  fake.AddHolder(20, "Ravelin", fake.Device(0), 7);
  fake.AddHolder(21, "cat", fake.Device(1)); // the other port
  fake.AddHolder(22, "bash", "/dev/pts/0");
  // In another mount namespace: a plain file at the same path.
  fake.AddHolder(400, "elsewhere", fake.Device(0), 5);
  device.statAs[fake.location.processDir / "400/fd/5"] = {S_IFREG};
  // In a container: the same device by another name.
  fake.AddHolder(401, "contained", "/dev/motor", 3);
  device.statAs[fake.location.processDir / "401/fd/3"] = {S_IFCHR, makedev(99, 0)};
  // A block device of the same numbers is another device.
  fake.AddHolder(402, "disk", "/dev/sdx", 3);
  device.statAs[fake.location.processDir / "402/fd/3"] = {S_IFBLK, makedev(99, 0)};
  fs::create_directories(fake.location.processDir / "23"); // its descriptors cannot be read
  fs::create_directories(fake.location.processDir / "self");
  EXPECT_EQ(FindHolders(fake.location.processDir, makedev(99, 0), device),
            (std::vector<PortHolder>{{20, "Ravelin"}, {300, "pptest"}, {401, "contained"}}));
  EXPECT_EQ(FindHolders(fake.location.processDir, makedev(99, 1), device),
            (std::vector<PortHolder>{{21, "cat"}}));
  EXPECT_TRUE(FindHolders(fake.root / "missing", makedev(99, 0), device).empty());
}

} // namespace
} // namespace ravelin
