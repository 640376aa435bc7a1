/* Edit-distance suggestions for misspelt words. */
#include "support/did_you_mean.h"

#include <algorithm>
#include <utility>

namespace quzo::internal
{

void DidYouMean::addWords(const std::vector<std::string>& words)
{
  d_words.insert(words.begin(), words.end());
}

size_t DidYouMean::editDistance(const std::string& a, const std::string& b)
{
  // One row of the dynamic-programming table at a time.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
  {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j)
    {
      size_t above = row[j];
      size_t substitute = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<std::string> DidYouMean::getMatch(const std::string& word) const
{
  size_t threshold = word.size() <= 3 ? 1 : (word.size() <= 7 ? 2 : 3);
  std::vector<std::pair<size_t, std::string>> close;
  for (const std::string& known : d_words)
  {
    if (known == word) continue;
    size_t d = editDistance(word, known);
    bool prefix = word.size() >= 3 && known.compare(0, word.size(), word) == 0;
    if (d <= threshold || prefix) close.emplace_back(d, known);
  }
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& x, const auto& y)
                   { return x.first < y.first; });
  std::vector<std::string> result;
  for (auto& [d, known] : close) result.push_back(std::move(known));
  return result;
}

std::string DidYouMean::getMatchAsString(const std::string& word) const
{
  std::vector<std::string> matches = getMatch(word);
  if (matches.empty()) return std::string();
  std::string s = matches.size() == 1 ? "\n\nDid you mean this?"
                                      : "\n\nDid you mean any of these?";
  for (const std::string& m : matches)
  {
    s += "\n        ";
    s += m;
  }
  return s;
}

}  // namespace quzo::internal
