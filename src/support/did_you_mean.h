/*
 * Suggestions for misspelt words (option names, commands, symbols): the
 * known words that are close to a given word by edit distance.
 */
#ifndef QUZO__SUPPORT__DID_YOU_MEAN_H
#define QUZO__SUPPORT__DID_YOU_MEAN_H

#include <set>
#include <string>
#include <vector>

namespace quzo::internal
{

/** A dictionary of known words that answers which of them are close. */
class DidYouMean
{
 public:
  void addWord(const std::string& word) { d_words.insert(word); }
  void addWords(const std::vector<std::string>& words);

  /**
   * The known words close to word, best first (smaller edit distance, then
   * alphabetical). A word is close when its edit distance to the given word
   * is at most a threshold that grows with the word's length (1 up to three
   * characters, 2 up to seven, 3 beyond), or when the given word of at least
   * three characters is a prefix of it. The word itself is never suggested.
   */
  std::vector<std::string> getMatch(const std::string& word) const;

  /**
   * "" when nothing is close; otherwise "\n\nDid you mean this?" (one match)
   * or "\n\nDid you mean any of these?" (several), each match following on
   * its own line after "\n        ".
   */
  std::string getMatchAsString(const std::string& word) const;

  /** The Levenshtein distance: insertions, deletions and substitutions. */
  static size_t editDistance(const std::string& a, const std::string& b);

 private:
  /** Ordered, so that suggestions come out in a fixed order. */
  std::set<std::string> d_words;
};

}  // namespace quzo::internal

#endif
