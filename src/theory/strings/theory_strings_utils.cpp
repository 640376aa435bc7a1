/* Term utilities of the strings and sequences theory. */
#include "theory/strings/theory_strings_utils.h"

#include <vector>

#include "expr/node_manager.h"
#include "expr/sequence.h"

namespace quzo::internal::theory::strings::utils
{

Node mkConcatOfSequenceUnits(const Node& c)
{
  const Sequence& s = c.getConst<Sequence>();
  if (s.empty())
  {
    return c;
  }
  NodeManager* nm = c.getNodeManager();
  std::vector<Node> units;
  units.reserve(s.size());
  for (const Node& e : s.getVec())
  {
    units.push_back(NodeManager::mkNode(kind::SEQ_UNIT, e));
  }
  return units.size() == 1 ? units[0] : nm->mkNode(kind::STRING_CONCAT, units);
}

}  // namespace quzo::internal::theory::strings::utils
