/* Type rules of the sequence constants. */
#include "theory/strings/theory_strings_type_rules.h"

#include <ostream>

#include "expr/node_manager.h"
#include "expr/sequence.h"

namespace quzo::internal::theory::strings
{

TypeNode ConstSequenceTypeRule::preComputeType(NodeManager* nm, TNode n)
{
  return nm->mkSequenceType(n.getConst<Sequence>().getType());
}

TypeNode ConstSequenceTypeRule::computeType(NodeManager* nm, TNode n,
                                            bool check, std::ostream* errOut)
{
  const Sequence& s = n.getConst<Sequence>();
  if (check)
  {
    for (const Node& e : s.getVec())
    {
      if (NodeManager::getType(e, check) != s.getType())
      {
        if (errOut != nullptr)
        {
          *errOut << "the elements of a sequence constant must have its "
                     "element sort";
        }
        return TypeNode();
      }
    }
  }
  return nm->mkSequenceType(s.getType());
}

}  // namespace quzo::internal::theory::strings
