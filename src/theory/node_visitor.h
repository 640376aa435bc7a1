/*
 * The walk of the registration visitors over an atom: an explicit stack of
 * (term, parent, children pushed) entries, each term visited after all of
 * its children, with the visitor deciding which terms need a visit from
 * which parent. No recursion, so deep atoms do not exhaust the call stack.
 */
#ifndef QUZO__THEORY__NODE_VISITOR_H
#define QUZO__THEORY__NODE_VISITOR_H

#include <vector>

#include "expr/node.h"

namespace quzo::internal::theory
{

class NodeVisitor
{
 public:
  /**
   * Walks atom with v, which offers start(atom), alreadyVisited(current,
   * parent), visit(current, parent) and done(atom).
   */
  template <class Visitor>
  static void run(Visitor& v, TNode atom)
  {
    struct Entry
    {
      TNode d_node;
      TNode d_parent;
      bool d_childrenPushed;
    };
    v.start(atom);
    std::vector<Entry> stack{{atom, atom, false}};
    while (!stack.empty())
    {
      Entry& e = stack.back();
      TNode current = e.d_node;
      TNode parent = e.d_parent;
      if (v.alreadyVisited(current, parent))
      {
        stack.pop_back();
      }
      else if (e.d_childrenPushed)
      {
        v.visit(current, parent);
        stack.pop_back();
      }
      else
      {
        e.d_childrenPushed = true;
        for (TNode child : current)
        {
          if (!v.alreadyVisited(child, current))
          {
            stack.push_back({child, current, false});
          }
        }
      }
    }
    v.done(atom);
  }
};

}  // namespace quzo::internal::theory

#endif
