/* Sygus operators applied to arguments. */
#include "expr/sygus_operator.h"

#include "expr/node_manager.h"

namespace quzo::internal::expr
{

Node applySygusOperator(const Node& op, const std::vector<Node>& args,
                        bool doBetaReduction)
{
  if (args.empty()) return op;
  if (doBetaReduction && op.getKind() == kind::LAMBDA &&
      op[0].getNumChildren() == args.size())
  {
    return op[1].substitute(op[0].begin(), op[0].end(), args.begin());
  }
  NodeManager* nm = op.getType().getNodeManager();
  if (op.getKind() == kind::BUILTIN)
  {
    return nm->mkNode(NodeManager::operatorToKind(op), args);
  }
  return nm->mkNode(op, args);
}

}  // namespace quzo::internal::expr
