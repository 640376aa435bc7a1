/* Suggestions for misspelt words and their message texts. */
#include <gtest/gtest.h>

#include "support/did_you_mean.h"

namespace quzo::internal
{
namespace
{

TEST(DidYouMean, EditDistance)
{
  struct Case
  {
    const char* a;
    const char* b;
    size_t d;
  };
  const Case cases[] = {
      {"", "", 0},
      {"", "abc", 3},
      {"abc", "abc", 0},
      {"abc", "abd", 1},
      {"abc", "ab", 1},
      {"ab", "ba", 2},
      {"kitten", "sitting", 3},
      {"incremental", "incrementl", 1},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(DidYouMean::editDistance(c.a, c.b), c.d) << c.a << "/" << c.b;
    EXPECT_EQ(DidYouMean::editDistance(c.b, c.a), c.d);
  }
}

TEST(DidYouMean, MessageTexts)
{
  DidYouMean dym;
  dym.addWords({"produce-models", "produce-proofs", "incremental",
                "produce-unsat-cores", "seed", "stats"});
  dym.addWord("stats-all");

  EXPECT_EQ(dym.getMatchAsString("produce-model"),
            "\n\nDid you mean this?\n        produce-models");
  // Best first: distance 1, then the prefix matches by distance and name.
  EXPECT_EQ(dym.getMatchAsString("produce-"),
            "\n\nDid you mean any of these?\n        produce-models"
            "\n        produce-proofs\n        produce-unsat-cores");
  EXPECT_EQ(dym.getMatchAsString("stat"),
            "\n\nDid you mean any of these?\n        stats\n        stats-all");
  // Three substitutions in a four-letter word are too many.
  EXPECT_EQ(dym.getMatch("sees"), std::vector<std::string>{"seed"});
  EXPECT_EQ(dym.getMatch("stats"), std::vector<std::string>{"stats-all"});
  EXPECT_EQ(dym.getMatchAsString("verbosity"), "");
  EXPECT_EQ(dym.getMatchAsString(""), "");
  // The word itself is not a suggestion.
  EXPECT_EQ(dym.getMatchAsString("seed"), "");
  EXPECT_EQ(DidYouMean().getMatchAsString("x"), "");
}

}  // namespace
}  // namespace quzo::internal
