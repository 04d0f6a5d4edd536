/*
 * Checks that InfoChain keeps its messages in order and its head and tail in step, from empty
 * through appending to clearing. Texts walks the links from the head through NextOf until null, so
 * an empty chain gives an empty list.
 */
#include "converter/job/info_chain.h"

#include <gtest/gtest.h>

#include <string>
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
  // A single link is both head and tail.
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
  // Clearing an empty chain must do no harm and leave it usable.
  chain.Clear();
  chain.Append("new");
  EXPECT_EQ(Texts(chain), std::vector<std::string>{"new"});
}

}  // namespace
