/* The model blocker. */
#include "smt/model_blocker.h"

#include <map>
#include <ostream>
#include <unordered_set>

#include "expr/node_algorithm.h"
#include "expr/node_builder.h"
#include "expr/node_manager.h"
#include "expr/subs.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/quantifiers/term_util.h"
#include "theory/theory_model.h"

namespace quzo::internal::smt
{

namespace
{

/** A set of formulas that keeps the order of first insertion. */
class FormulaSet
{
 public:
  void insert(const Node& n)
  {
    if (d_set.insert(n).second) d_list.push_back(n);
  }
  void erase(const Node& n)
  {
    if (d_set.erase(n) == 0) return;
    d_list.erase(std::find(d_list.begin(), d_list.end(), n));
  }
  bool contains(const Node& n) const { return d_set.count(n) > 0; }
  const std::vector<Node>& list() const { return d_list; }
  void clear()
  {
    d_set.clear();
    d_list.clear();
  }

 private:
  std::unordered_set<Node> d_set;
  std::vector<Node> d_list;
};

/** Whether v is a Boolean constant with the truth value b. */
bool isBoolValue(const Node& v, bool b)
{
  return v.getKind() == kind::CONST_BOOLEAN && v.getConst<bool>() == b;
}

}  // namespace

ModelBlocker::ModelBlocker(Env& env) : EnvObj(env) {}

ModelBlocker::~ModelBlocker() = default;

Node ModelBlocker::makeBlocker(const std::vector<Node>& assertions,
                               theory::TheoryModel* m,
                               modes::BlockModelsMode mode,
                               const std::vector<Node>& exprs)
{
  NodeManager* nm = nodeManager();
  FormulaSet blockers;
  FormulaSet topLevel;
  if (static_cast<int32_t>(mode) != 0)
  {
    // Values: the given terms, or the free symbols of the assertions (in
    // node id order).
    std::vector<Node> terms = exprs;
    if (terms.empty())
    {
      std::unordered_set<Node> syms;
      for (const Node& a : assertions)
      {
        expr::collectFreeSymbols(a, syms);
      }
      std::vector<Node> sorted(syms.begin(), syms.end());
      std::sort(sorted.begin(), sorted.end());
      const bool ho = logicInfo().isHigherOrder();
      for (const Node& s : sorted)
      {
        TypeNode tn = s.getType();
        if (tn.isFirstClass() && (ho || !tn.isFunction()))
        {
          terms.push_back(s);
        }
      }
    }
    std::map<Node, Node> values;
    std::map<TypeNode, std::vector<Node>> byType;
    for (const Node& t : terms)
    {
      TypeNode tn = t.getType();
      Node v = m->getValue(t);
      if (tn.isClosedEnumerable())
      {
        blockers.insert(t.eqNode(v));
        continue;
      }
      values[t] = v;
      byType[tn].push_back(t);
    }
    for (const auto& [tn, ts] : byType)
    {
      for (size_t i = 0; i < ts.size(); ++i)
      {
        for (size_t j = i + 1; j < ts.size(); ++j)
        {
          Node e = ts[i].eqNode(ts[j]);
          blockers.insert(values[ts[i]] != values[ts[j]] ? e.notNode() : e);
        }
      }
    }
  }
  else
  {
    // Flattening of the assertions into formulas and top-level literals.
    std::vector<Node> work = assertions;
    std::vector<Node> formulas;
    for (size_t i = 0; i < work.size(); ++i)
    {
      Node a = work[i];
      const bool neg = a.getKind() == kind::NOT;
      Node atom = neg ? a[0] : a;
      if (atom.getKind() == kind::NOT)
      {
        work.push_back(atom[0]);
      }
      else if (neg || atom.getKind() != kind::AND)
      {
        if (theory::quantifiers::TermUtil::isBoolConnectiveTerm(atom))
        {
          formulas.push_back(a);
        }
        else
        {
          topLevel.insert(a);
          blockers.insert(a);
        }
      }
      else
      {
        for (const Node& c : atom)
        {
          work.push_back(c);
        }
      }
    }
    // Justification of each formula by literals true in the model.
    std::vector<Node> stack(formulas.begin(), formulas.end());
    std::unordered_set<Node> visited;
    while (!stack.empty())
    {
      Node cur = stack.back();
      if (!visited.insert(cur).second)
      {
        stack.pop_back();
        continue;
      }
      const bool pol = cur.getKind() != kind::NOT;
      Node atom = pol ? cur : cur[0];
      Kind k = atom.getKind();
      Node just;
      if (k == kind::NOT)
      {
        just = atom[0];
      }
      else if (k == kind::ITE)
      {
        Node v = m->getValue(atom[0]);
        if (v.isConst())
        {
          bool cond = v.getConst<bool>();
          Node b = cond ? atom[1] : atom[2];
          if (!pol) b = b.negate();
          just = nm->mkNode(kind::AND, cond ? atom[0] : atom[0].negate(), b);
        }
      }
      else if (k == kind::XOR
               || (k == kind::EQUAL && atom[0].getType().isBoolean()))
      {
        std::vector<Node> taken;
        for (const Node& x : atom)
        {
          Node v = m->getValue(x);
          if (!v.isConst())
          {
            taken.clear();
            break;
          }
          taken.push_back(v.getConst<bool>() ? x : x.negate());
        }
        if (!taken.empty()) just = nm->mkNode(kind::AND, taken);
      }
      else if ((k == kind::OR && pol) || (k == kind::AND && !pol))
      {
        for (const Node& x : atom)
        {
          Node r = rewrite(x);
          if (isBoolValue(m->getValue(r), pol))
          {
            just = pol ? r : r.negate();
            break;
          }
        }
      }
      else if (k == kind::OR)
      {
        std::vector<Node> negs;
        for (const Node& x : atom) negs.push_back(x.negate());
        just = nm->mkNode(kind::AND, negs);
      }
      else if (k == kind::AND)
      {
        just = cur;
      }
      stack.pop_back();
      if (just.isNull())
      {
        blockers.insert(cur);
      }
      else if (just.getKind() == kind::AND)
      {
        for (const Node& c : just) stack.push_back(c);
      }
      else
      {
        stack.push_back(just);
      }
    }
    // Literals implied by the equalities among them are dropped.
    std::vector<Node> lits = blockers.list();
    blockers.clear();
    Subs sigma;
    std::vector<Node> second;
    for (const Node& l : lits)
    {
      if (l.getKind() == kind::EQUAL)
      {
        Node s = sigma.apply(l);
        for (size_t i = 0; i < 2; ++i)
        {
          if (s[i].isVar() && !expr::hasSubterm(s[1 - i], s[i]))
          {
            sigma.add(s[i], s[1 - i]);
            blockers.insert(l);
          }
        }
      }
      second.push_back(l);
    }
    for (const Node& l : second)
    {
      if (!rewrite(sigma.apply(l)).isConst())
      {
        blockers.insert(l);
      }
    }
  }
  if (isOutputOn(options::OutputTag::BLOCK_MODEL))
  {
    output(options::OutputTag::BLOCK_MODEL)
        << "(block-model " << nm->mkAnd(blockers.list()) << ")" << std::endl;
  }
  for (const Node& l : topLevel.list())
  {
    blockers.erase(l);
  }
  NodeBuilder nb(nm, kind::NOT);
  nb << nm->mkAnd(blockers.list());
  return nb.constructNode();
}

}  // namespace quzo::internal::smt
