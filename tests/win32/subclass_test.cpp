// The subclass chain of our own: the order procedures see a message in, what
// comes back through them, removal and destruction while a message runs, and
// that the window keeps no property for it.
#include "win32/subclass.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace velmora::win32::testing {
namespace {

// What each procedure saw, in order: its tag and the message.
struct Journal {
  std::vector<std::pair<char, UINT>> seen;
  std::vector<char> Tags(UINT message) const {
    std::vector<char> tags;
    for (const auto& [tag, what] : seen) {
      if (what == message) tags.push_back(tag);
    }
    return tags;
  }
};

Journal* journal = nullptr;
constexpr UINT kAsk = WM_APP + 1;     // answered by the window itself with 100
constexpr UINT kNested = WM_APP + 2;  // procedure 'b' sends kAsk while it has this one

LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (journal != nullptr) journal->seen.emplace_back('w', message);
  if (message == kAsk || message == kNested) return 100;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Adds its data to what comes back, so the result shows who passed it on.
LRESULT CALLBACK Adding(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                        DWORD_PTR data) {
  if (journal != nullptr) journal->seen.emplace_back(static_cast<char>(id), message);
  if (message == kNested && id == 'b') {
    // A message to the same window in the middle of the chain goes through
    // all of it, and this one then goes on from where it was.
    EXPECT_EQ(SendMessageW(window, kAsk, 0, 0), 100 + 1 + 2 + 4);
  }
  const LRESULT below = CallNextSubclass(window, message, wParam, lParam);
  return message == kAsk || message == kNested ? below + static_cast<LRESULT>(data) : below;
}

LRESULT CALLBACK RemovesItself(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR /*data*/) {
  if (journal != nullptr) journal->seen.emplace_back(static_cast<char>(id), message);
  if (message == kAsk) RemoveSubclass(window, &RemovesItself, id);
  return CallNextSubclass(window, message, wParam, lParam);
}

WNDPROC theirsCalls = nullptr;
LRESULT CALLBACK Theirs(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(theirsCalls, window, message, wParam, lParam);
}

class SubclassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &journal_;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &OwnProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VelmoraSubclassTest";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"VelmoraSubclassTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_ != nullptr) DestroyWindow(window_);
    journal = nullptr;
  }
  LONG_PTR Procedure() const { return GetWindowLongPtrW(window_, GWLP_WNDPROC); }
  static LONG_PTR Own() { return reinterpret_cast<LONG_PTR>(&OwnProc); }

  Journal journal_;
  HWND window_ = nullptr;
};

BOOL CALLBACK CountOne(HWND /*window*/, LPWSTR /*name*/, HANDLE /*data*/, ULONG_PTR counted) {
  ++*reinterpret_cast<int*>(counted);
  return TRUE;
}

int CountProperties(HWND window) {
  int count = 0;
  EnumPropsExW(window, &CountOne, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(SubclassTest, TheLastAddedSeesAMessageFirstAndTheWindowLast) {
  const int properties = CountProperties(window_);
  ASSERT_TRUE(Subclass(window_, &Adding, 'a', 1));
  ASSERT_TRUE(Subclass(window_, &Adding, 'b', 2));
  ASSERT_TRUE(Subclass(window_, &Adding, 'c', 4));
  EXPECT_EQ(CountProperties(window_), properties)
      << "the chain lives in the thread, not the window";

  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100 + 1 + 2 + 4);
  EXPECT_EQ(journal_.Tags(kAsk), (std::vector<char>{'c', 'b', 'a', 'w'}));

  // Adding a pair again only gives it new data: it still sees a message once.
  ASSERT_TRUE(Subclass(window_, &Adding, 'b', 20));
  journal_.seen.clear();
  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100 + 1 + 20 + 4);
  EXPECT_EQ(journal_.Tags(kAsk), (std::vector<char>{'c', 'b', 'a', 'w'}));
}

TEST_F(SubclassTest, AMessageSentFromInsideTheChainGoesThroughAllOfIt) {
  ASSERT_TRUE(Subclass(window_, &Adding, 'a', 1));
  ASSERT_TRUE(Subclass(window_, &Adding, 'b', 2));
  ASSERT_TRUE(Subclass(window_, &Adding, 'c', 4));
  EXPECT_EQ(SendMessageW(window_, kNested, 0, 0), 100 + 1 + 2 + 4);
  // c, b (which sends kAsk: c, b, a, w), then on to a and w.
  std::vector<char> order;
  for (const auto& [tag, message] : journal_.seen) {
    if (message == kNested || message == kAsk) order.push_back(tag);
  }
  EXPECT_EQ(order, (std::vector<char>{'c', 'b', 'c', 'b', 'a', 'w', 'a', 'w'}));
}

TEST_F(SubclassTest, RemovedProceduresLeaveTheChainAndTheLastGivesTheWindowItsOwnBack) {
  ASSERT_TRUE(Subclass(window_, &Adding, 'a', 1));
  ASSERT_TRUE(Subclass(window_, &RemovesItself, 'r', 0));
  ASSERT_NE(Procedure(), Own());

  // 'r' takes itself out while it has the message, which still goes on.
  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100 + 1);
  EXPECT_EQ(journal_.Tags(kAsk), (std::vector<char>{'r', 'a', 'w'}));
  journal_.seen.clear();
  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100 + 1);
  EXPECT_EQ(journal_.Tags(kAsk), (std::vector<char>{'a', 'w'}));

  RemoveSubclass(window_, &Adding, 'a');
  EXPECT_EQ(Procedure(), Own());
  journal_.seen.clear();
  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100);
  EXPECT_EQ(journal_.Tags(kAsk), (std::vector<char>{'w'}));

  // And it can be subclassed anew.
  ASSERT_TRUE(Subclass(window_, &Adding, 'c', 4));
  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100 + 4);
}

TEST_F(SubclassTest, AProcedureSetOverOursKeepsTheChainWorking) {
  ASSERT_TRUE(Subclass(window_, &Adding, 'a', 1));
  // Someone else's procedure on top, the old way.
  theirsCalls = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Theirs)));
  RemoveSubclass(window_, &Adding, 'a');
  // Ours cannot be taken out from under theirs; it passes everything on.
  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100);
  EXPECT_EQ(journal_.Tags(kAsk), (std::vector<char>{'w'}));
}

TEST_F(SubclassTest, DestroyingTheWindowReachesEveryProcedureAndEndsTheChain) {
  ASSERT_TRUE(Subclass(window_, &Adding, 'a', 1));
  ASSERT_TRUE(Subclass(window_, &Adding, 'b', 2));
  ASSERT_TRUE(DestroyWindow(window_));
  EXPECT_EQ(journal_.Tags(WM_NCDESTROY), (std::vector<char>{'b', 'a', 'w'}));
  // A new window, which may well get the same handle, starts with no chain.
  window_ = CreateWindowExW(0, L"VelmoraSubclassTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window_, nullptr);
  journal_.seen.clear();
  EXPECT_EQ(SendMessageW(window_, kAsk, 0, 0), 100);
  EXPECT_EQ(journal_.Tags(kAsk), (std::vector<char>{'w'}));
}

TEST_F(SubclassTest, AWindowOfAnotherThreadOrNoneIsRefused) {
  EXPECT_FALSE(Subclass(nullptr, &Adding, 'a', 1));
  bool accepted = true;
  std::thread other([&] { accepted = Subclass(window_, &Adding, 'a', 1); });
  other.join();
  EXPECT_FALSE(accepted);
  EXPECT_EQ(Procedure(), Own());
}

}  // namespace
}  // namespace velmora::win32::testing
