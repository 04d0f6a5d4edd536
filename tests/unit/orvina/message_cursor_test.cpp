#include "orvina/library/message_cursor.h"

#include "converter/job/info_chain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

// A message chain that grows between ticks, as the library grows it during a conversion.
class GrowingChain {
 public:
  void Link(const std::string& text) {
    m_texts.push_back(text);
    m_nodes.push_back(InfoLink{m_texts.back().c_str(), nullptr});
    if (m_nodes.size() > 1) m_nodes[m_nodes.size() - 2].next = &m_nodes.back();
  }
  const InfoLink* Head() const { return m_nodes.empty() ? nullptr : &m_nodes.front(); }
  const InfoLink* Tail() const { return m_nodes.empty() ? nullptr : &m_nodes.back(); }
  const InfoLink* Node(std::size_t i) const { return &m_nodes[i]; }

 private:
  std::deque<std::string> m_texts;
  std::deque<InfoLink> m_nodes;
};

class InfoCursor : public ::testing::Test {
 protected:
  std::vector<std::string> Tick(const InfoLink* tail) {
    std::vector<std::string> shown;
    cursor.ShowNewMessages(chain.Head(), tail, [&](const char* text) { shown.emplace_back(text); });
    return shown;
  }
  std::vector<std::string> Tick() { return Tick(chain.Tail()); }

  GrowingChain chain;
  MessageCursor cursor;
};

using Lines = std::vector<std::string>;

TEST_F(InfoCursor, ShowsEachMessageOnceInChainOrderAtTheNextTick) {
  EXPECT_EQ(Tick(), Lines{});
  EXPECT_EQ(cursor.m_nInfoTicks, 0);
  chain.Link("one");
  EXPECT_EQ(Tick(), Lines{"one"});
  EXPECT_EQ(Tick(), Lines{});
  chain.Link("two");
  chain.Link("three");
  EXPECT_EQ(Tick(), (Lines{"two", "three"}));
  EXPECT_EQ(Tick(), Lines{});
  chain.Link("four");
  EXPECT_EQ(Tick(), Lines{"four"});
  EXPECT_EQ(cursor.m_pInfoCursor, chain.Tail());
  EXPECT_EQ(cursor.m_nInfoTicks, 5);
}

TEST_F(InfoCursor, WalksPastATailThatLagsBehindTheLinkedNodesWithoutRepeatingOrFalling) {
  chain.Link("one");
  chain.Link("two");
  // The library has linked "two" but still reports "one" as its tail.
  EXPECT_EQ(Tick(chain.Node(0)), (Lines{"one", "two"}));
  EXPECT_EQ(Tick(chain.Node(0)), Lines{});
  EXPECT_EQ(Tick(), Lines{});
  chain.Link("three");
  EXPECT_EQ(Tick(), Lines{"three"});
}

TEST_F(InfoCursor, StartsAtTheNewHeadAfterAReset) {
  chain.Link("old");
  EXPECT_EQ(Tick(), Lines{"old"});
  cursor.Reset();
  EXPECT_EQ(cursor.m_pInfoCursor, nullptr);
  EXPECT_FALSE(cursor.m_bInfoShown);
  GrowingChain next;
  next.Link("new");
  std::vector<std::string> shown;
  cursor.ShowNewMessages(next.Head(), next.Tail(), [&](const char* text) { shown.emplace_back(text); });
  EXPECT_EQ(shown, Lines{"new"});
}

TEST_F(InfoCursor, ShowsThousandsOfMessagesLinkedWithinOneTick) {
  for (int i = 0; i < 5000; ++i) chain.Link(std::to_string(i));
  const Lines shown = Tick();
  ASSERT_EQ(shown.size(), 5000u);
  EXPECT_EQ(shown.front(), "0");
  EXPECT_EQ(shown.back(), "4999");
}

// The timer's walk against the library's own chain while a conversion appends to it: the link to
// a new node is published before the tail moves, so a tick may already stand past the tail it reads.
TEST_F(InfoCursor, ATickWhileTheLibraryAppendsShowsEveryMessageOnceInOrder) {
  constexpr int kMessages = 20000;
  InfoChain library;
  std::atomic<bool> written{false};
  std::thread writer([&] {
    for (int i = 0; i < kMessages; ++i) library.Append(std::to_string(i));
    written = true;
  });
  Lines shown;
  const auto tick = [&] {
    cursor.ShowNewMessages(library.Head(), library.Tail(), [&](const char* text) { shown.emplace_back(text); });
  };
  while (!written) tick();
  writer.join();
  tick();  // the tick after the last append
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kMessages));
  for (int i = 0; i < kMessages; ++i) ASSERT_EQ(shown[i], std::to_string(i));
}

}  // namespace
