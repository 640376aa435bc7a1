/* S-expression text of the values of get-info. */
#include "smt/info_sexpr.h"

#include <sstream>

#include "support/quoting.h"
#include "util/statistics_value.h"

namespace quzo::internal
{

std::string infoToSExpr(const std::string& s)
{
  std::stringstream ss;
  writeSExprAtom(ss, s);
  return ss.str();
}

std::string infoToSExpr(StatisticsRegistry::const_iterator begin,
                        StatisticsRegistry::const_iterator end)
{
  std::stringstream ss;
  ss << "(";
  for (auto it = begin; it != end; ++it)
  {
    if (it != begin)
    {
      ss << " ";
    }
    ss << "(";
    writeSExprAtom(ss, it->first);
    ss << " ";
    writeStatisticValue(ss, *it->second);
    ss << ")";
  }
  ss << ")";
  return ss.str();
}

std::string infoToSExpr(const std::vector<std::vector<std::string>>& lists)
{
  std::stringstream ss;
  ss << "(";
  for (size_t i = 0; i < lists.size(); ++i)
  {
    if (i > 0)
    {
      ss << " ";
    }
    ss << "(";
    for (size_t j = 0; j < lists[i].size(); ++j)
    {
      if (j > 0)
      {
        ss << " ";
      }
      writeSExprAtom(ss, lists[i][j]);
    }
    ss << ")";
  }
  ss << ")";
  return ss.str();
}

}  // namespace quzo::internal
