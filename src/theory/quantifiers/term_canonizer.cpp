/* Canonical forms of terms modulo bound-variable names and operand order. */
#include "theory/quantifiers/term_canonizer.h"

#include <algorithm>
#include <sstream>

#include "expr/metakind.h"
#include "expr/node_manager.h"
#include "options/io_utils.h"
#include "theory/quantifiers/term_util.h"

namespace quzo::internal::theory::quantifiers
{

TermCanonizer::TermCanonizer(TypeClassCallback* tcc)
    : d_tcc(tcc), d_opIdCount(0), d_typeIdCount(0)
{
}

uint32_t TermCanonizer::getIdForOperator(const Node& op)
{
  auto it = d_opId.find(op);
  if (it != d_opId.end()) return it->second;
  d_opId[op] = d_opIdCount;
  return d_opIdCount++;
}

uint32_t TermCanonizer::getIdForType(const TypeNode& tn)
{
  auto it = d_typeId.find(tn);
  if (it != d_typeId.end()) return it->second;
  d_typeId[tn] = d_typeIdCount;
  return d_typeIdCount++;
}

bool TermCanonizer::getTermOrder(const Node& a, const Node& b)
{
  Node x = a, y = b;
  // Iterative over the first differing children.
  while (true)
  {
    if (x.getKind() == kind::BOUND_VARIABLE)
    {
      return y.getKind() != kind::BOUND_VARIABLE || x.getId() < y.getId();
    }
    if (y.getKind() == kind::BOUND_VARIABLE) return false;
    Node kx = NodeManager::hasOperator(x.getKind()) ? x.getOperator() : x;
    Node ky = NodeManager::hasOperator(y.getKind()) ? y.getOperator() : y;
    if (kx != ky)
    {
      uint32_t ix = getIdForOperator(kx);
      return ix < getIdForOperator(ky);
    }
    size_t nx = x.getNumChildren(), ny = y.getNumChildren();
    if (nx != ny) return nx < ny;
    size_t i = 0;
    while (i < nx && x[i] == y[i]) ++i;
    if (i == nx) return false;
    Node cx = x[i], cy = y[i];
    x = cx;
    y = cy;
  }
}

uint32_t TermCanonizer::getTypeClass(TNode v)
{
  return d_tcc == nullptr ? 0 : d_tcc->getTypeClass(v);
}

Node TermCanonizer::getCanonicalFreeVar(const TypeNode& tn, size_t i,
                                        uint32_t tc)
{
  std::vector<Node>& vars = d_cnVars[VarKey(tn, tc)];
  while (vars.size() <= i)
  {
    std::stringstream os;
    size_t index = vars.size();
    if (tn.isFunction())
    {
      os << "f" << index;
    }
    else
    {
      std::stringstream ts;
      {
        options::ioutils::Scope scope(ts);
        options::ioutils::applyDagThresh(ts, 0);
        ts << tn;
      }
      std::string name = ts.str();
      size_t start = name.find_first_not_of('(');
      if (start != std::string::npos) os << name[start];
      os << index;
    }
    Node v = NodeManager::mkBoundVar(os.str(), tn);
    d_fvarIndex[v] = index;
    vars.push_back(v);
  }
  return vars[i];
}

size_t TermCanonizer::getIndexForFreeVariable(const Node& v) const
{
  auto it = d_fvarIndex.find(v);
  return it == d_fvarIndex.end() ? 0 : it->second;
}

Node TermCanonizer::getCanonicalTerm(const Node& n, bool applyTorder,
                                     bool doHoVar)
{
  std::map<TNode, Node> visited;
  return getCanonicalTerm(n, visited, applyTorder, doHoVar);
}

Node TermCanonizer::getCanonicalTerm(const Node& n,
                                     std::map<TNode, Node>& visited,
                                     bool applyTorder, bool doHoVar)
{
  std::map<VarKey, uint32_t> varCount;
  NodeManager* nm = NodeManager::currentNodeManager();
  // A frame per term in progress: its children in processing order, the
  // next one to do, and the canonical forms so far. The operator of a
  // parameterized kind is processed after the children.
  struct Frame
  {
    Node d_node;
    std::vector<Node> d_order;
    size_t d_next;
    std::vector<Node> d_done;
  };
  std::vector<Frame> stack;
  Node result;
  auto finish = [&](const Node& ret)
  {
    if (stack.empty())
    {
      result = ret;
    }
    else
    {
      stack.back().d_done.push_back(ret);
    }
  };
  // Handles a term: finishes it at once, or pushes a frame.
  auto visit = [&](const Node& t)
  {
    auto it = visited.find(t);
    if (it != visited.end())
    {
      finish(it->second);
      return;
    }
    if (t.getKind() == kind::BOUND_VARIABLE)
    {
      uint32_t tc = getTypeClass(t);
      VarKey key(t.getType(), tc);
      uint32_t k = varCount[key]++;
      Node cv = getCanonicalFreeVar(key.first, k, tc);
      visited[t] = cv;
      finish(cv);
      return;
    }
    if (t.getNumChildren() == 0)
    {
      finish(t);
      return;
    }
    Frame f{t, std::vector<Node>(t.begin(), t.end()), 0, {}};
    if (applyTorder && TermUtil::isCommutativeKind(t.getKind(), false))
    {
      std::sort(f.d_order.begin(), f.d_order.end(),
                [this](const Node& a, const Node& b)
                { return getTermOrder(a, b); });
    }
    if (t.getMetaKind() == kind::metakind::PARAMETERIZED)
    {
      f.d_order.push_back(t.getOperator());
    }
    stack.push_back(std::move(f));
  };
  visit(n);
  while (!stack.empty())
  {
    Frame& f = stack.back();
    bool parameterized =
        f.d_node.getMetaKind() == kind::metakind::PARAMETERIZED;
    size_t nchildren = f.d_node.getNumChildren();
    if (f.d_next < f.d_order.size())
    {
      Node c = f.d_order[f.d_next++];
      // The operator is replaced only with doHoVar.
      if (parameterized && f.d_next == nchildren + 1 && !doHoVar)
      {
        f.d_done.push_back(c);
        continue;
      }
      visit(c);
      continue;
    }
    std::vector<Node> children;
    if (parameterized)
    {
      children.push_back(f.d_done.back());
      children.insert(children.end(), f.d_done.begin(), f.d_done.end() - 1);
    }
    else
    {
      children = f.d_done;
    }
    Node t = f.d_node;
    stack.pop_back();
    Node ret = nm->mkNode(t.getKind(), children);
    visited[t] = ret;
    finish(ret);
  }
  return result;
}

}  // namespace quzo::internal::theory::quantifiers
