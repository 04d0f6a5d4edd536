#include "converter/info_chain.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> Texts(const InfoChain& chain) {
  std::vector<std::string> texts;
  for (InfoLink* node = chain.Head(); node != nullptr; node = NextOf(node)) texts.emplace_back(node->text);
  return texts;
}

TEST(InfoChain, EmptyUntilAMessageComes) {
  InfoChain chain;
  EXPECT_EQ(chain.Head(), nullptr);
  EXPECT_EQ(chain.Tail(), nullptr);
  chain.Append("one");
  ASSERT_NE(chain.Head(), nullptr);
  EXPECT_EQ(chain.Head(), chain.Tail());
  EXPECT_EQ(chain.Tail()->next, nullptr);
  chain.Append("two");
  EXPECT_EQ(Texts(chain), (std::vector<std::string>{"one", "two"}));
  EXPECT_STREQ(chain.Tail()->text, "two");
}

TEST(InfoChain, ClearEmptiesHeadAndTailAndALaterJobStartsAfresh) {
  InfoChain chain;
  for (int i = 0; i < 3; ++i) chain.Append("old " + std::to_string(i));
  chain.Clear();
  EXPECT_EQ(chain.Head(), nullptr);
  EXPECT_EQ(chain.Tail(), nullptr);
  chain.Clear();
  chain.Append("new");
  EXPECT_EQ(Texts(chain), std::vector<std::string>{"new"});
}

// The front end's timer: follows a cursor from the head, never past the tail, and shows each
// node once. Every node it reaches must already be complete.
TEST(InfoChain, AConcurrentReaderSeesEveryMessageOnceInOrder) {
  constexpr int kMessages = 20000;
  InfoChain chain;
  std::vector<std::string> seen;
  std::thread reader([&] {
    InfoLink* cursor = nullptr;
    bool shown = false;
    while (seen.size() < kMessages) {
      InfoLink* head = chain.Head();
      InfoLink* tail = chain.Tail();
      if (head == nullptr || tail == nullptr) continue;
      if (cursor == nullptr) cursor = head;
      if (shown && cursor == tail) continue;
      if (shown) cursor = NextOf(cursor);
      seen.emplace_back(cursor->text);
      for (InfoLink* next = NextOf(cursor); next != nullptr; next = NextOf(cursor)) {
        cursor = next;
        seen.emplace_back(cursor->text);
      }
      shown = true;
    }
  });
  for (int i = 0; i < kMessages; ++i) chain.Append("message " + std::to_string(i));
  reader.join();
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kMessages));
  for (int i = 0; i < kMessages; ++i) ASSERT_EQ(seen[i], "message " + std::to_string(i));
}

}  // namespace
